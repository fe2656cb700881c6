/*
 * Schedules a two-part slide at start and plays it as one sequence, kept in slide_ so that a
 * restart can stop it.
 */
#include "sequencing/Dot_moveleft.h"

#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void Dot_moveleft::describe(TypeBuilder<Dot_moveleft>& t) {
    t.name("Dot_moveleft")
        .field("time_after_animate", &Dot_moveleft::time_after_animate)
        .field("Position", &Dot_moveleft::Position)
        .field("duration", &Dot_moveleft::duration)
        .internal("rect", &Dot_moveleft::rect)
        .field("rebondX", &Dot_moveleft::rebondX)
        .field("rebondY", &Dot_moveleft::rebondY)
        .field("rebond_duration", &Dot_moveleft::rebond_duration)
        .operation("animate", &Dot_moveleft::animate);
}

void Dot_moveleft::start() {
    // The delayed call finds its method by the name registered in describe, so the two strings
    // must match.
    invoke("animate", time_after_animate);
    rect = Ref<UiRect>(entity().get<UiRect>());
}

void Dot_moveleft::animate() {
    slide_.kill();
    // With Position (100, 0), rebondX -20 and rebondY 0 the element first goes to (80, 0), then on
    // to (100, 0).
    slide_ = sequence(scene())
                 .append(moveAnchored(rect, Position + Vec2{rebondX, rebondY}, duration))
                 .append(moveAnchored(rect, Position, rebond_duration));
}

}  // namespace pimpo
