#pragma once
// BarrierSwipe: a swipe control. A vertical swipe that starts on this element moves
// `movedObject` one step between three heights: from the bottom up to the centre, then the top;
// from the top down to the centre, then the bottom. A swipe towards the side it is already on
// moves it to that side's height again. Horizontal and exactly diagonal starts do nothing.
// The element needs an Image to be hit. Heights are anchored y in canvas units, the move takes
// `duration` seconds of scaled game time from wherever the element is.
#include "platform/core/Script.h"

namespace pimpo {

class UiRect;

class BarrierSwipe : public Script {
public:
    Ref<UiRect> movedObject;
    float topYPosition = 0;
    float centerYPosition = 0;  // internal: movedObject's anchored y before the first frame
    float bottomYPosition = 0;
    float duration = 0;

    static void describe(TypeBuilder<BarrierSwipe>& t);

    void start() override;
    // The drag start's movement since the press (screen pixels, y up) gives the direction.
    void onBeginDrag(const PointerEvent& event) override;
    // Taken so that the drag stays with this element; nothing happens.
    void onDrag(const PointerEvent& event) override;
};

}  // namespace pimpo
