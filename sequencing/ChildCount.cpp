/*
 * Watches a container's child count and answers with events, object lists and a list of steps.
 * update compares the count, latches Play and drives a StepExecutor built anew for each call over
 * this object's step state and al. Complete lets the executor advance and applies the lists late
 * when asked to.
 */
#include "sequencing/ChildCount.h"

#include "platform/core/Scene.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr StepPolicy kPolicy{
    .rotation = RotationRule::OneBeyond360,
    .relativeMove = false,
    .pointerSwitchAllKinds = false,
    .frames = FrameStepping::ShowEachUpdate,
    .skeletal = SkeletalCompletion::AtOnce,
    .events = CompletionEvents::Events,
};

}  // namespace

void ChildCount::describe(TypeBuilder<ChildCount>& t) {
    t.name("ChildCount")
        .field("countObj", &ChildCount::countObj)
        .field("ifChildCount", &ChildCount::ifChildCount)
        .field("activeAfterAnim", &ChildCount::activeAfterAnim)
        .field("al", &ChildCount::al)
        .field("objectsToActive", &ChildCount::objectsToActive)
        .field("objectsToDeactive", &ChildCount::objectsToDeactive)
        .internal("Play", &ChildCount::Play);
    describeStepState(t);
    t.internal("onetime", &ChildCount::onetime)
        .field("events", &ChildCount::events)
        .operation("Complete", &ChildCount::Complete)
        .operation("frameWait", &ChildCount::frameWait)
        .operation("Skeletal", &ChildCount::Skeletal);
}

StepExecutor ChildCount::executor() {
    return {kPolicy, *this, *this, al};
}

void ChildCount::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
    Event = Ref<PointerEventSystem>(currentPointerEventSystem(scene()));
}

// Hiding comes second, so an entity in both lists ends up inactive.
void ChildCount::applyLists() {
    for (const EntityRef& e : objectsToActive) {
        if (Entity* target = e.get()) target->setActive(true);
    }
    for (const EntityRef& e : objectsToDeactive) {
        if (Entity* target = e.get()) target->setActive(false);
    }
}

void ChildCount::update() {
    const Entity* container = countObj.get();
    if (container != nullptr && container->childCount() == ifChildCount) {
        if (!activeAfterAnim && onetime) {
            events.invoke();
            onetime = false;
            applyLists();
        }
        // Nothing in this class clears Play, so the steps go on after the count has changed again.
        if (!al.empty()) Play = true;
    }
    if (checkFrameSecond) executor().frameStep();
    if (Play && check) executor().startStep();
}

void ChildCount::Complete() {
    // complete() must stay on the left: it has to run for each finished step, and with
    // activeAfterAnim unset the short circuit would otherwise skip it.
    if (executor().complete() && activeAfterAnim) applyLists();
}

void ChildCount::frameWait() {
    checkFrameSecond = true;
}
void ChildCount::Skeletal() {
    executor().skeletal();
}

}  // namespace pimpo
