#pragma once
// HelpArrow: one pointer record of a HintArrow, owned by its `help` list. CallArrow(index) shows
// it while `obj` is set and active. Offsets are canvas units in the frame of `obj`'s parent.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/tween/TweenSequenceField.h"

namespace pimpo {

class UiRect;

struct HelpArrow {
    std::string index;           // the key CallArrow compares with, exactly
    Ref<UiRect> obj;             // the element pointed at
    Vec2 startDistance;          // where the pointer rests, from the element
    Vec2 indent;                 // one stroke: the pointer moves by this much and back
    bool anotherFinger = false;  // animate `finger` with `seq` instead of the HintArrow's own
    Ref<UiRect> finger;
    TweenSequence seq;  // internal: the animation of `finger`

    static void describe(TypeBuilder<HelpArrow>& t);
};

}  // namespace pimpo
