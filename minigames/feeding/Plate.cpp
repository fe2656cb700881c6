/*
 * Steps an index through a list of entities; a matching contact schedules each step through Do.
 */
#include "minigames/feeding/Plate.h"

#include "platform/core/Entity.h"

namespace pimpo {

void Plate::describe(TypeBuilder<Plate>& t) {
    t.name("Plate")
        .field("triggerName", &Plate::triggerName)
        .field("states", &Plate::states)
        .field("timeAfterLoad", &Plate::timeAfterLoad)
        .internal("x", &Plate::x)
        .operation("Do", &Plate::Do);
}

void Plate::onTriggerEnter(const ContactEvent& contact) {
    if (contact.otherTag == triggerName) invoke("Do", timeAfterLoad);
}

void Plate::Do() {
    auto show = [this](int i, bool on) {
        if (i < 0 || size_t(i) >= states.size()) return;
        if (Entity* e = states[size_t(i)].get()) e->setActive(on);
    };
    show(x, false);
    // With three states x goes from 0 to 3, and the step to 3 hides the last picture and shows
    // none.
    ++x;
    if (size_t(x) < states.size()) show(x, true);
}

}  // namespace pimpo
