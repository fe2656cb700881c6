#pragma once
// Help: one drag-hint record of a Hint, owned by its `help` list: show the child how `from` goes
// to `to`. It applies only while `from` and `to` are set and `from`'s entity is active; the Hint
// crosses it off by clearing `from`. Positions and offsets are anchored positions, canvas units.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class UiRect;

struct Help {
    Ref<UiRect> from;        // the piece to move
    Vec2 startDistance;      // where the finger starts, from the piece (finger hint only)
    Ref<UiRect> to;          // the target
    Vec2 endDistance;        // where the hint ends, from the target
    bool Default = false;    // slide to the end point
    bool Jump = false;       // hop to the end point (after the slide when both are set)
    float power = 0;         // height of the hop, canvas units
    bool parentPos = false;  // the piece's position includes its parent's anchored position

    static void describe(TypeBuilder<Help>& t);
};

}  // namespace pimpo
