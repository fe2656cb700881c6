/*
 * Extends the road: a contact with the right tag places the template stretch and copies it beside
 * this trigger.
 */
#include "minigames/runner/RunnerInstant.h"

#include "platform/core/Scene.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void RunnerInstant::describe(TypeBuilder<RunnerInstant>& t) {
    t.name("RunnerInstant")
        .field("triggerTag", &RunnerInstant::triggerTag)
        .field("template", &RunnerInstant::template_)
        .field("templatePosition", &RunnerInstant::templatePosition);
}

void RunnerInstant::onTriggerEnter(const ContactEvent& contact) {
    if (contact.otherTag != triggerTag) return;
    Entity* stretch = template_.get();
    if (stretch == nullptr) return;
    // The template itself is moved before the copy is made, so the copy starts from
    // templatePosition; the template stays there afterwards.
    if (UiRect* r = stretch->get<UiRect>()) r->setAnchoredPosition(templatePosition);
    scene().instantiate(*stretch, entity().parent());
}

}  // namespace pimpo
