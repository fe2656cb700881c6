/*
 * Reacts to matching treats by playing one animation and scheduling stop to bring back another,
 * while lowering a count that update polls. destroyCollider picks the behaviour: when set, the
 * trigger area is removed after a delay and update does nothing; when clear, the area stays and
 * the count leads to the end of the scene.
 */
#include "minigames/feeding/eat_trigger.h"

#include "app/MainCanvas.h"
#include "minigames/feeding/Feeding.h"
#include "minigames/feeding/FeedingSteps.h"
#include "platform/core/Time.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {
constexpr float kTriggerLife = 0.5f;
}  // namespace

void eat_trigger::describe(TypeBuilder<eat_trigger>& t) {
    t.name("eat_trigger")
        .field("CanvasFeeding", &eat_trigger::CanvasFeeding)
        .field("mainCanvas", &eat_trigger::mainCanvas)
        .field("waitTime", &eat_trigger::waitTime)
        .field("tagName", &eat_trigger::tagName)
        .field("animationName", &eat_trigger::animationName)
        .field("destroyCollider", &eat_trigger::destroyCollider)
        .field("lollipopsCount", &eat_trigger::lollipopsCount)
        .field("time", &eat_trigger::time)
        .field("name", &eat_trigger::name)
        .field("rectPosition", &eat_trigger::rectPosition)
        .operation("stop", &eat_trigger::stop);
}

void eat_trigger::onTriggerEnter(const ContactEvent& contact) {
    if (contact.otherTag != tagName) return;
    if (destroyCollider) feedingSteps::destroyTriggerLater(entity(), kTriggerLife);
    feedingSteps::setAnimation(entity(), animationName);
    invoke("stop", time);
    --lollipopsCount;
}

void eat_trigger::stop() {
    feedingSteps::setAnimation(entity(), name);
}

void eat_trigger::update() {
    if (destroyCollider || lollipopsCount > 0) return;
    // Starts falling only when the count is used up: with a count of 2 and a waitTime of 3, the
    // scene ends about 3 s after the second treat.
    waitTime -= Script::time().deltaTime;
    if (waitTime <= 0) {
        if (MainCanvas* c = mainCanvas.get()) c->endScene();
    }
}

}  // namespace pimpo
