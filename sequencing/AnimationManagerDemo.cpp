/*
 * Plays a step sequence from a scene component. Each frame update() passes the component to a step
 * executor, which advances a running wait or starts a step, depending on the component's flags.
 * Complete() closes the sequence: it can rewind the state, activates the listed entities and may
 * destroy its own entity.
 */
#include "sequencing/AnimationManagerDemo.h"

#include "platform/core/Scene.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr StepPolicy kPolicy{};

}  // namespace

void AnimationManagerDemo::describe(TypeBuilder<AnimationManagerDemo>& t) {
    t.name("AnimationManagerDemo")
        .field("al", &AnimationManagerDemo::al)
        .field("objectsToActive", &AnimationManagerDemo::objectsToActive)
        .field("Play", &AnimationManagerDemo::Play)
        .field("infinityPlay", &AnimationManagerDemo::infinityPlay)
        .field("destroyOnComplete", &AnimationManagerDemo::destroyOnComplete)
        .field("isEnd", &AnimationManagerDemo::isEnd);
    describeStepState(t);
    t.operation("CallPlayTrue", &AnimationManagerDemo::CallPlayTrue)
        .operation("Complete", &AnimationManagerDemo::Complete)
        .operation("frameWait", &AnimationManagerDemo::frameWait)
        .operation("Skeletal", &AnimationManagerDemo::Skeletal);
}

StepExecutor AnimationManagerDemo::executor() {
    // A new executor is made for each call, so progress that must last between frames belongs in
    // the component's fields.
    return {kPolicy, *this, *this, al};
}

void AnimationManagerDemo::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
    Event = Ref<PointerEventSystem>(findPointerEventSystem(scene()));
}

void AnimationManagerDemo::update() {
    // The wait is stepped first, so a change it makes to the flags tested below counts in the same
    // frame.
    if (checkFrameSecond) executor().frameStep();
    if (Play && check) executor().startStep();
}

void AnimationManagerDemo::Complete() {
    // When the executor answers false, nothing below runs and isEnd stays as it was.
    if (!executor().complete()) return;
    isEnd = true;
    // Puts the state back to the first step with Play off, so the next run waits until Play is set
    // again, for example through CallPlayTrue().
    if (infinityPlay) {
        Play = false;
        checkFrameSecond = false;
        check = true;
        once = true;
        x = 0;
        index = 0;
    }
    for (const EntityRef& e : objectsToActive) {
        if (Entity* target = e.get()) target->setActive(true);
    }
    // Comes last because the steps above still use this component's members.
    if (destroyOnComplete) scene().destroy(&entity());
}

void AnimationManagerDemo::frameWait() {
    checkFrameSecond = true;
}
void AnimationManagerDemo::Skeletal() {
    executor().skeletal();
}

void AnimationManagerDemo::CallPlayTrue(EntityRef objectGame) {
    Entity* target = objectGame.get();
    if (target == nullptr) return;
    // Starts every player on the target, not just the first one.
    for (Component* c : target->components()) {
        if (auto* player = dynamic_cast<AnimationManagerDemo*>(c)) player->Play = true;
    }
}

}  // namespace pimpo
