/*
 * Moves a tray towards its target's height by a limited step per frame, using the UiRect that
 * start looked up.
 */
#include "dragdrop/ScrollBarAnimated.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void ScrollBarAnimated::describe(TypeBuilder<ScrollBarAnimated>& t) {
    t.name("ScrollBarAnimated")
        .field("speed", &ScrollBarAnimated::speed)
        .field("target", &ScrollBarAnimated::target)
        .internal("rect", &ScrollBarAnimated::rect);
}

void ScrollBarAnimated::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
}

void ScrollBarAnimated::update() {
    UiRect* own = rect.get();
    const UiRect* goal = target.get();
    if (own == nullptr || goal == nullptr) return;
    Vec2 p = own->anchoredPosition();
    const float goalY = goal->anchoredPosition().y;
    const float gap = goalY - p.y;
    const float reach = speed * time().deltaTime;  // a negative speed never moves
    // Within reach it takes goalY itself, so it cannot overshoot and swing around the goal. At
    // speed 600 and 1/60 s the reach is 10: a gap of 7 closes fully, a gap of 25 shrinks to 15.
    if (std::fabs(gap) <= reach) {
        p.y = goalY;
    } else if (reach > 0) {
        p.y += gap > 0 ? reach : -reach;
    }
    own->setAnchoredPosition(p);
}

}  // namespace pimpo
