#pragma once
// Event data handed to Script hooks. Pointers inside are valid only during the call.
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace pimpo {

// A trigger-area contact or a collision, seen from one of the two entities.
struct ContactEvent {
    Entity* other = nullptr;    // nullptr on an exit whose other entity is already gone
    std::string_view otherTag;  // the other entity's tag (as it was, when it is gone)
};

// A pointer event on an interface element. Positions and movement are screen pixels, origin
// bottom-left, y up.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;  // movement since the previous pointer event
    int pointerId = 0;
};

}  // namespace pimpo
