/*
 * Runs a two-stage reaction to a matching contact: the first stage animates, fires the event list
 * and schedules stop, and the second swaps the animation and removes the marker.
 */
#include "minigames/feeding/CatsEatTrigger.h"

#include "minigames/feeding/FeedingSteps.h"
#include "platform/core/Scene.h"

namespace pimpo {

namespace {
constexpr float kTriggerLife = 0.5f;
constexpr float kMarkerDelay = 0.2f;
}  // namespace

void CatsEatTrigger::describe(TypeBuilder<CatsEatTrigger>& t) {
    t.name("CatsEatTrigger")
        .field("tagName", &CatsEatTrigger::tagName)
        .field("firstAnimName", &CatsEatTrigger::firstAnimName)
        .field("events", &CatsEatTrigger::events)
        .field("time", &CatsEatTrigger::time)
        .field("secondAnimName", &CatsEatTrigger::secondAnimName)
        .field("helpPosition", &CatsEatTrigger::helpPosition)
        .operation("stop", &CatsEatTrigger::stop);
}

void CatsEatTrigger::onTriggerEnter(const ContactEvent& contact) {
    if (contact.otherTag != tagName) return;
    feedingSteps::destroyTriggerLater(entity(), kTriggerLife);
    feedingSteps::setAnimation(entity(), firstAnimName);
    events.invoke();
    // The string has to match the operation name given in describe.
    invoke("stop", time);
}

void CatsEatTrigger::stop() {
    feedingSteps::setAnimation(entity(), secondAnimName);
    // With a time of 1.5 the marker goes 1.7 s after the contact.
    if (Entity* marker = helpPosition.get()) scene().destroy(marker, kMarkerDelay);
}

}  // namespace pimpo
