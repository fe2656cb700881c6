/*
 * Runs a step list as a cycle through the player. startStep() sets off step x and arranges a later
 * call of the player's Complete, which comes back to complete(); that fires the events, moves x on
 * and sets `check`, so the player's next update can start the following step. Frame steps take a
 * detour through frameWait and repeated frameStep() calls, skeletal steps one through Skeletal.
 * Position and flags live in the player's StepState, but the countdown of the current picture runs
 * in the step record itself.
 */
#include "sequencing/StepExecutor.h"

#include "platform/core/Scene.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

// The 0.01 s tween of the scale to itself that every tween step begins with; it delays the jump
// and the move by that much.
constexpr float kScaleLead = 0.01f;

void runOperation(Component& c, const OperationInfo& op) {
    op.invoke(c.type().self(&c), OpArg{});
}

}  // namespace

// Null when x is outside the list, which includes the finished state x == size. The sign is tested
// first because a negative x cast to size_t would become a huge number.
all* StepExecutor::current() const {
    if (state_.x < 0 || size_t(state_.x) >= steps_.size()) return nullptr;
    return &steps_[size_t(state_.x)];
}

void StepExecutor::callOwn(const char* operation) const {
    if (const OperationInfo* op = player_.type().operation(operation)) runOperation(player_, *op);
}

// The operation is looked up by name in the player's own type; a name that the type does not
// describe is silently ignored.
void StepExecutor::invokeOwn(const char* operation, float seconds) const {
    if (const OperationInfo* op = player_.type().operation(operation))
        player_.scene().invokeLater(player_, *op, seconds);
}

// With both flags set the dispatcher ends up enabled, because `on` is applied last.
void StepExecutor::pointerSwitch(bool off, bool on) const {
    PointerEventSystem* events = state_.Event.get();
    if (events == nullptr) return;
    if (off) events->setEnabled(false);
    if (on) events->setEnabled(true);
}

// Out-of-range pictures are ignored on purpose: frameStep() asks for picture `count` when it
// switches away from the last one.
void StepExecutor::setFrameActive(const all& step, int picture, bool active) const {
    if (picture < 0 || size_t(picture) >= step.frames.size()) return;
    if (Entity* e = step.frames[size_t(picture)].get()) e->setActive(active);
}

void StepExecutor::startStep() {
    all* found = current();
    if (found == nullptr) return;
    all& step = *found;
    // Cleared before any early return below, so a step that cannot start is not tried again at
    // every update.
    state_.check = false;

    // A tween step schedules no Complete here; its sequence calls it when it ends.
    if (step.checkDot && !startTween(step)) return;
    if (step.checkAnim) {
        ClipPlayer* clip = step.entityAnim.get();
        if (clip == nullptr) return;
        clip->play();
        invokeOwn("Complete", step.durationAnim);
        if (policy_.pointerSwitchAllKinds)
            pointerSwitch(step.offEventTriggerAnim, step.onEventTriggerAnim);
    }
    if (step.checkFrame) {
        // No Complete is scheduled for this kind: frameWait only turns the stepping on, and
        // frameStep() calls Complete after the last picture.
        invokeOwn("frameWait", step.waitTime);
        if (policy_.pointerSwitchAllKinds)
            pointerSwitch(step.offEventTriggerFrame, step.onEventTriggerFrame);
    }
    if (step.checkPart) {
        ParticleSystem* particles = step.particle.get();
        if (particles == nullptr) return;
        particles->play();
        invokeOwn("Complete", step.durationPart);
        if (policy_.pointerSwitchAllKinds)
            pointerSwitch(step.offEventTriggerPart, step.onEventTriggerPart);
    }
    if (step.checkSkeletal) {
        invokeOwn("Skeletal", step.waitSkeletalTime);
        if (policy_.pointerSwitchAllKinds)
            pointerSwitch(step.offEventTriggerSkeletal, step.onEventTriggerSkeletal);
    }
}

// Builds one sequence: the interval, the short scale lead, then the jump and the move where
// enabled. Rotation, fade and scale are joined to it instead of being queued one after another.
// With intervalTime 0.5 and durationDot 2, a jump begins at 0.51 s and a move appended after it at
// 2.51 s. Returns false, with nothing started, when there is no element to move.
bool StepExecutor::startTween(all& step) {
    UiRect* target = step.anotherObject ? step.obj.get() : state_.rect.get();
    if (target == nullptr) return false;
    Entity& entity = target->entity();
    const Ref<UiRect> rect(target);
    const EntityRef node(&entity);
    const float d = step.durationDot;

    TweenSequence q = sequence(player_.scene());
    q.appendInterval(step.intervalTime);
    q.append(scaleTo(node, entity.localScale(), kScaleLead));
    if (step.enableJumpAnchorPos)
        q.append(jumpAnchored(rect, step.jumpPosition.xy(), step.jumpPower, 1, d));
    if (!step.offPosition) {
        // `addPosition` counts only if the policy allows it; otherwise `position` is taken as an
        // absolute end point.
        const bool relative = step.addPosition && policy_.relativeMove;
        // Without a jump the move is always added. After a jump a relative move is added too, but
        // an absolute one only by policy. From (100, 50), a relative position of (20, 0) ends at
        // (120, 50), wherever the jump lands in between.
        if (relative || !step.enableJumpAnchorPos || policy_.absoluteMoveAfterJump) {
            // A relative end point is fixed now, not when the move begins.
            const Vec2 to =
                relative ? target->anchoredPosition() + step.position.xy() : step.position.xy();
            q.append(moveAnchored(rect, to, d));
        }
    }
    if (policy_.rotation == RotationRule::OneBeyond360) {
        q.join(rotate(node, step.rotation, d, RotateMode::Beyond360));
    } else {
        if (step.Simple) q.join(rotate(node, step.rotation, d, RotateMode::Fast));
        if (step.Beyond360) q.join(rotate(node, step.rotation, d, RotateMode::Beyond360));
    }
    if (step.isText) {
        // A text step without a Text gets no fade at all; it does not fall back to the Image.
        if (Text* text = entity.get<Text>()) q.join(fade(Ref<Text>(text), step.Fade, d));
    } else if (Image* image = entity.get<Image>()) {
        CanvasGroup* group =
            policy_.fade == FadeTarget::GroupWithImage ? entity.get<CanvasGroup>() : nullptr;
        if (group != nullptr)
            q.join(fade(Ref<CanvasGroup>(group), step.Fade, d));
        else
            q.join(fade(Ref<Image>(image), step.Fade, d));
    }
    q.join(scaleTo(node, {step.scale.x, step.scale.y, 0}, d));

    const OperationInfo* complete = player_.type().operation("Complete");
    // Captures a handle to the player and not `this`, because the executor is made for a single
    // call and is gone when the sequence ends.
    q.onComplete([player = Ref<Component>(&player_), complete] {
        Component* c = player.get();
        if (c != nullptr && complete != nullptr) runOperation(*c, *complete);
    });
    pointerSwitch(step.offEventTrigger, step.onEventTrigger);
    return true;
}

void StepExecutor::frameStep() {
    all* found = current();
    if (found == nullptr) return;
    all& step = *found;
    const int count = int(step.frames.size());
    const bool showOnSwitch = policy_.frames == FrameStepping::ShowOnSwitch;

    // `eachFrameDuration` is itself counted down below, so its configured value is saved before
    // the first subtraction.
    if (state_.once) {
        state_.once = false;
        state_.frameTime = step.eachFrameDuration;
        if (showOnSwitch) setFrameActive(step, state_.index, true);
    }
    if (state_.index < count) {
        if (!showOnSwitch) setFrameActive(step, state_.index, true);
        // The surplus of a frame past the picture's time is not carried over.
        step.eachFrameDuration -= player_.scene().time().deltaTime;
        // With 0.1 s per picture and updates of 0.04 s, the switch comes at the third update, and
        // the count restarts from the full 0.1.
        if (step.eachFrameDuration <= 0) {
            step.eachFrameDuration = state_.frameTime;
            ++state_.index;
            if (showOnSwitch) setFrameActive(step, state_.index, true);
            // At the switch past the last picture this hides the last one as well, which is why
            // `offAllFrame` has nothing left to do when `offPreviousFrame` is set.
            if (step.offPreviousFrame) setFrameActive(step, state_.index - 1, false);
        }
        return;
    }
    // Reached one update after the last switch, when index equals count, or at the first update if
    // there are no pictures. The flag is cleared before Complete runs, so stepping is already off
    // when the list moves on.
    state_.checkFrameSecond = false;
    if (step.offAllFrame && !step.offPreviousFrame) {
        for (int i = 0; i < count; ++i) setFrameActive(step, i, false);
    }
    callOwn("Complete");
}

void StepExecutor::skeletal() {
    all* step = current();
    if (step == nullptr) return;
    SkeletalAnimation* skeleton = step->skeleton.get();
    if (skeleton == nullptr) return;
    skeleton->setAnimation(0, step->animationState, true);
    // The animation loops and so has no end to wait for; completion comes from the policy, at once
    // or after a set time.
    if (policy_.skeletal == SkeletalCompletion::AtOnce)
        callOwn("Complete");
    else
        invokeOwn("Complete", step->durationSkeletal);
}

bool StepExecutor::complete() {
    all* found = current();
    if (found == nullptr) return false;
    const all& step = *found;
    // The events fire before x advances, so their handlers still find the finished step as the
    // current one.
    if (policy_.events == CompletionEvents::Events) {
        step.Events.invoke();
    } else {
        if (step.checkDot) step.Events.invoke();
        if (step.checkAnim) step.eventsAnim.invoke();
        if (step.checkFrame) step.eventsFrame.invoke();
        if (step.checkPart) step.eventsPart.invoke();
        if (step.checkSkeletal) step.eventsSkeletal.invoke();
    }
    ++state_.x;
    // Only a following step sets `check` again and resets the picture state. After the last of
    // three steps x is 3 and `check` keeps its value; a further call then finds no current step
    // and returns false without firing anything.
    if (size_t(state_.x) < steps_.size()) {
        state_.check = true;
        state_.once = true;
        state_.index = 0;
        return false;
    }
    return true;
}

}  // namespace pimpo
