#pragma once
// MenuRow: the menu's row of game buttons, as many as the build has, seen through a window
// (`viewport`, usually with a Mask) that shows as many whole buttons as the screen's width allows.
// The buttons are the children of `content`, placed side by side by its HorizontalLayout; adding a
// game is adding a child. The arrows page the row by the number of whole buttons the window
// shows, sliding over `duration`; the row never scrolls past its first or last button, each arrow
// is shown only while there is more row on its side, and a row that fits shows no arrows and
// stays as its layout centres it. The window may change size (a resized screen): the row is kept
// in range every frame.
//
// Scene bindings: the left arrow's Button -> Previous, the right arrow's -> Next. Positions are
// canvas units in the viewport's frame; `content` must fill the viewport (anchors 0..1) at offset
// 0. Durations are seconds of scaled game time.
#include "platform/core/Script.h"

namespace pimpo {

class UiRect;

class MenuRow : public Script {
public:
    Ref<UiRect> viewport;
    Ref<UiRect> content;  // carries the HorizontalLayout; its anchored x is the scroll offset
    EntityRef previous;   // the arrow shown while buttons are hidden on the left
    EntityRef next;       // the arrow shown while buttons are hidden on the right
    float duration = 0.35f;

    float offset = 0;  // internal: the content's anchored x the row is going to

    void Next();
    void Previous();

    static void describe(TypeBuilder<MenuRow>& t);

private:
    struct Range {
        float low = 0, high = 0;  // offsets that keep the window inside the row
        float page = 0;           // one page of whole buttons
        bool scrolls = false;
    };

    void update() override;
    Range range() const;
    void slideTo(float target);

    bool placed_ = false;  // the first page has been shown
};

}  // namespace pimpo
