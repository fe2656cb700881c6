#pragma once
// TTRGKO: a piece of a ToScrollBar tray and its slot, owned by the tray's list. The slot is a
// child of the tray content; its world position and rotation, size delta and local scale are
// where the piece ends, and it becomes the piece's parent.
#include "platform/core/Reflection.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

struct TTRGKO {
    Ref<UiRect> Object;  // the piece; its Image takes touches only once its slot is revealed
    Ref<UiRect> Shadow;  // its slot

    static void describe(TypeBuilder<TTRGKO>& t) {
        t.name("TTRGKO").field("Object", &TTRGKO::Object).field("Shadow", &TTRGKO::Shadow);
    }
};

}  // namespace pimpo
