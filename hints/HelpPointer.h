#pragma once
// HelpPointer: one tap-hint record of a Hint, owned by its `helpPointer` list: tap next to `obj`.
// It applies only while `obj` is set; the Hint crosses it off by clearing `obj`. Offsets are
// canvas units in the frame of `obj`'s parent.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class UiRect;

struct HelpPointer {
    Ref<UiRect> obj;     // the element to tap
    Vec2 startDistance;  // where the finger rests, from the element
    Vec2 indent;         // one stroke: the finger moves by this much and back

    static void describe(TypeBuilder<HelpPointer>& t);
};

}  // namespace pimpo
