/*
 * Scores caught pieces and runs the countdown. start turns the reward goal into a fill step,
 * contacts add that step to the bar, and update drains the clock image on its own; both images
 * hold the progress themselves, in their fill amounts.
 */
#include "minigames/slicing/SliceBasket.h"

#include <algorithm>

#include "platform/core/Context.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/ClipPlayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"

namespace pimpo {

void SliceBasket::describe(TypeBuilder<SliceBasket>& t) {
    t.name("SliceBasket")
        .field("tag", &SliceBasket::tag)
        .field("playAnim", &SliceBasket::playAnim)
        .field("bar", &SliceBasket::bar)
        .field("howMuchReward", &SliceBasket::howMuchReward)
        .field("clock", &SliceBasket::clock)
        .field("clockTime", &SliceBasket::clockTime)
        .field("clockEvent", &SliceBasket::clockEvent)
        .internal("fillCount", &SliceBasket::fillCount)
        .field("Event", &SliceBasket::Event);
}

void SliceBasket::start() {
    // A goal of 10 gives steps of 0.1, so a bar that starts empty is full at the tenth piece.
    fillCount = 1 / howMuchReward;
}

void SliceBasket::update() {
    Image* c = clock.get();
    if (c == nullptr) return;
    c->fillAmount = clamp01(c->fillAmount - time().deltaTime / clockTime);
    if (c->fillAmount <= 0) {
        clockEvent.invoke();
        c->entity().setActive(false);
    }
}

void SliceBasket::onTriggerEnter(const ContactEvent& contact) {
    if (contact.other == nullptr || contact.otherTag != tag) return;
    if (playAnim) {
        if (auto* clip = entity().get<ClipPlayer>()) clip->play();
    }
    if (Image* b = bar.get()) {
        b->fillAmount = std::min(1.0f, b->fillAmount + fillCount);
        // The threshold sits just below 1 because repeated float additions may end slightly short
        // of it.
        if (b->fillAmount >= 0.99f) {
            if (auto* world = scene().system<PhysicsWorld>()) world->setGravity({0, -50});
            Event.invoke();
        }
    }
    const int n = entity().childCount();
    // Makes up to n random draws, with repeats possible, and shows the first hidden child it hits.
    // A piece may therefore show nothing even though a hidden child remains.
    for (int i = 0; i < n; ++i) {
        Entity* child = entity().child(context().random->range(0, n));
        if (child && !child->activeInHierarchy()) {
            child->setActive(true);
            break;
        }
    }
    scene().destroy(contact.other);
}

}  // namespace pimpo
