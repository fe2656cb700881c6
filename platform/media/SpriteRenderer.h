#pragma once
// SpriteRenderer: a picture in world space, drawn by sorting order (higher on top).
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class SpriteRenderer final : public Component {
public:
    std::string sprite;  // content-relative PNG path
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    Vec2 size{1, 1};  // world units

    static void describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace pimpo
