/*
 * Turns the start of a drag into one tween of another element. The centre height is read once at
 * start, and each later swipe picks its goal by comparing the element's current height with it, so
 * no step counter is kept.
 */
#include "dragdrop/BarrierSwipe.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void BarrierSwipe::describe(TypeBuilder<BarrierSwipe>& t) {
    t.name("BarrierSwipe")
        .field("movedObject", &BarrierSwipe::movedObject)
        .field("topYPosition", &BarrierSwipe::topYPosition)
        .internal("centerYPosition", &BarrierSwipe::centerYPosition)
        .field("bottomYPosition", &BarrierSwipe::bottomYPosition)
        .field("duration", &BarrierSwipe::duration)
        .atLeast(0);
}

void BarrierSwipe::start() {
    if (const UiRect* moved = movedObject.get()) centerYPosition = moved->anchoredPosition().y;
}

void BarrierSwipe::onBeginDrag(const PointerEvent& event) {
    const Vec2 d = event.delta;
    if (!(std::fabs(d.y) > std::fabs(d.x))) return;
    UiRect* moved = movedObject.get();
    if (moved == nullptr) return;
    const Vec2 at = moved->anchoredPosition();
    float goal = 0;
    if (d.y > 0) {
        // With the centre at 0 and the top at 300, an upward swipe at -200 goes to 0, and one at 0
        // goes to 300.
        goal = at.y < centerYPosition ? centerYPosition : topYPosition;
    } else {
        goal = at.y > centerYPosition ? centerYPosition : bottomYPosition;
    }
    moveAnchored(moved, {at.x, goal}, duration);
}

void BarrierSwipe::onDrag(const PointerEvent&) {}

}  // namespace pimpo
