/*
 * Turns the car's trigger contacts into score, time and speed changes. Rewards raise the bar and
 * count and refill the clock, barriers take a share back, and a swamp slows the scene and switches
 * pointer input off until the car leaves it. Meanwhile update drains the clock once EnableBool has
 * been called, and an empty clock sets clockEnd, which blocks the reward Event. The start method
 * must run before any contact, since it sets the bar share and finds the pointer system.
 */
#include "minigames/runner/Car.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void Car::describe(TypeBuilder<Car>& t) {
    t.name("Car")
        .field("barrierTag", &Car::barrierTag)
        .field("rewardTag", &Car::rewardTag)
        .field("swampTag", &Car::swampTag)
        .field("timeScaleSwamp", &Car::timeScaleSwamp)
        .field("part", &Car::part)
        .field("bar", &Car::bar)
        .field("howMuchReward", &Car::howMuchReward)
        .internal("fillCount", &Car::fillCount)
        .internal("count", &Car::count)
        .field("clock", &Car::clock)
        .field("clockTime", &Car::clockTime)
        .internal("enableClock", &Car::enableClock)
        .field("Event", &Car::Event)
        .field("barrierEvent", &Car::barrierEvent)
        .field("clockEvent", &Car::clockEvent)
        .internal("EventSys", &Car::EventSys)
        .internal("clockEnd", &Car::clockEnd)
        .operation("EnableBool", &Car::EnableBool);
}

// Starts the clock; until this is called, update leaves the fill as it is.
void Car::EnableBool() {
    enableClock = true;
}

void Car::start() {
    fillCount = 1 / howMuchReward;
    EventSys = Ref<PointerEventSystem>(currentPointerEventSystem(scene()));
}

void Car::update() {
    Image* c = clock.get();
    if (c == nullptr) return;
    // A full clock lasts clockTime seconds: with 20, a frame of 0.02 s takes off 0.001.
    if (enableClock) c->fillAmount = clamp01(c->fillAmount - time().deltaTime / clockTime);
    if (c->fillAmount <= 0) {
        clockEvent.invoke();
        clockEnd = true;
        c->entity().setActive(false);
    }
}

void Car::onTriggerEnter(const ContactEvent& contact) {
    const std::string_view tag = contact.otherTag;
    if (tag == barrierTag) {
        // The count drops only together with a bar that has something left, so hits on an empty
        // bar cost nothing; barrierEvent still runs for them.
        if (Image* b = bar.get(); b && b->fillAmount > 0) {
            b->fillAmount = clamp01(b->fillAmount - fillCount);
            count -= 1;
        }
        barrierEvent.invoke();
    }
    if (tag == rewardTag && contact.other) {
        Entity& reward = *contact.other;
        // Each reward gives the full clock time back, however little was left.
        if (Image* c = clock.get()) c->fillAmount = 1;
        if (Image* b = bar.get()) b->fillAmount = clamp01(b->fillAmount + fillCount);
        scene().destroy(&reward);
        count += 1;
        if (Entity* burst = part.get()) {
            const UiRect* from = reward.get<UiRect>();
            if (UiRect* r = burst->get<UiRect>(); r && from)
                r->setAnchoredPosition(from->anchoredPosition());
            scene().instantiate(*burst, reward.parent());
        }
        // The count must equal the goal exactly, and a clock that has run out rules the win out
        // even if later rewards reach it.
        if (count == howMuchReward && !clockEnd) Event.invoke();
    }
    if (tag == swampTag) {
        scene().setTimeScale(timeScaleSwamp);
        // Remembered so that onDestroy knows there is a slowdown to undo.
        slowed_ = true;
        if (PointerEventSystem* s = EventSys.get()) s->setEnabled(false);
    }
}

void Car::onTriggerExit(const ContactEvent& contact) {
    if (contact.otherTag != swampTag) return;
    // Returns to a scale of 1, not to whatever scale was set before the swamp.
    scene().setTimeScale(1);
    slowed_ = false;
    if (PointerEventSystem* s = EventSys.get()) s->setEnabled(true);
}

// A car destroyed inside a swamp would otherwise leave the scene slowed and pointer input off;
// outside a swamp the scale is not touched.
void Car::onDestroy() {
    if (!slowed_) return;
    scene().setTimeScale(1);
    if (PointerEventSystem* s = EventSys.get()) s->setEnabled(true);
}

}  // namespace pimpo
