#pragma once
// maskScrollBar: a scene entity (matched by name) paired with its item in a CheckScrollBar tray;
// the item's sibling index is the number passed to CheckScrollBar::ScrollBarMove.
#include "platform/core/Reflection.h"

namespace pimpo {

struct maskScrollBar {
    EntityRef obj;
    EntityRef objInScrollbar;

    static void describe(TypeBuilder<maskScrollBar>& t) {
        t.name("maskScrollBar")
            .field("obj", &maskScrollBar::obj)
            .field("objInScrollbar", &maskScrollBar::objInScrollbar);
    }
};

}  // namespace pimpo
