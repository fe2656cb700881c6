/*
 * Runs a fishing hook as a cycle: a press casts it, a trigger contact hangs the other entity under
 * it, a timed sequence plays out, and a completion method makes the hook ready again. Two flags
 * gate the cycle: once is false from the press until the hook is back, triggeredOnce while a catch
 * is being handled, and a cast needs both true. Fish end in TriggerDotComplete, which can put a
 * copy in the bucket and fills the bar; rubbish ends in GarbageComplete, which lets it go.
 */
#include "minigames/fishing/hook.h"

#include <algorithm>

#include "platform/core/InputState.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "sequencing/TransformMove.h"

namespace pimpo {

namespace {

constexpr float kHangPause = 0.4f;
// Adding rounded shares can leave the bar a hair below 1, so 0.99 already counts as full. With a
// reward of 5 each fish adds 0.2, and the fifth fills an empty bar.
constexpr float kWin = 0.99f;
constexpr float kCopyFade = 0.2f;
constexpr float kLift = 10, kDrop = 50;

void setActive(const EntityRef& ref, bool on) {
    if (Entity* e = ref.get()) e->setActive(on);
}

void playClip(const EntityRef& ref) {
    if (Entity* e = ref.get()) {
        if (auto* clip = e->get<ClipPlayer>()) clip->play();
    }
}

template <class T>
void enable(Entity& e, bool on) {
    if (auto* c = e.get<T>()) c->setEnabled(on);
}

}  // namespace

void hook::describe(TypeBuilder<hook>& t) {
    t.name("hook")
        .field("mifto", &hook::mifto)
        .field("miftoSmile", &hook::miftoSmile)
        .field("miftoBigSmile", &hook::miftoBigSmile)
        .field("miftoSad", &hook::miftoSad)
        .field("animationTime", &hook::animationTime)
        .internal("fixtime", &hook::fixtime)
        .field("line", &hook::line)
        .field("startPos", &hook::startPos)
        .field("endPos", &hook::endPos)
        .field("luke", &hook::luke)
        .field("timeAfterAnimHook", &hook::timeAfterAnimHook)
        .field("hookDuration", &hook::hookDuration)
        .field("fishTag", &hook::fishTag)
        .field("fParentPositionY", &hook::fParentPositionY)
        .field("useBucket", &hook::useBucket)
        .field("bucket", &hook::bucket)
        .field("divideScaleTo", &hook::divideScaleTo)
        .field("randomPosFirst", &hook::randomPosFirst)
        .field("randomPosSecond", &hook::randomPosSecond)
        .field("particle", &hook::particle)
        .field("garbageTag", &hook::garbageTag)
        .field("gParentPositionY", &hook::gParentPositionY)
        .field("bar", &hook::bar)
        .field("howMuchReward", &hook::howMuchReward)
        .field("EventAfterWin", &hook::EventAfterWin)
        .internal("fillCount", &hook::fillCount)
        .internal("entityStartPos", &hook::entityStartPos)
        .internal("vec", &hook::vec)
        .internal("fish", &hook::fish)
        .internal("garbage", &hook::garbage)
        .internal("garbageFirstParent", &hook::garbageFirstParent)
        .internal("once", &hook::once)
        .internal("triggeredOnce", &hook::triggeredOnce)
        .internal("orderInLayer", &hook::orderInLayer)
        .internal("rotation", &hook::rotation)
        .operation("Hook", &hook::Hook)
        .operation("TriggerDotComplete", &hook::TriggerDotComplete)
        .operation("GarbageComplete", &hook::GarbageComplete);
}

void hook::start() {
    // The point each cast returns to, taken once before the hook first moves.
    entityStartPos = entity().worldPosition().xy();
    // A reward of 0 would make every share infinite; no fish then fills the bar.
    fillCount = howMuchReward > 0 ? 1 / howMuchReward : 0;
    if (howMuchReward <= 0)
        debugLog("hook on " + entity().path() +
                 ": howMuchReward is not above 0, the bar stays empty");
    // animationTime is counted down in place, so the configured interval is kept here.
    fixtime = animationTime;
}

void hook::update() {
    const InputState* input = context().input;
    if (input && input->pointerPressed) {
        if (const Camera* camera = mainCamera(scene()))
            vec = camera->screenToWorld(input->pointerPosition).xy();
        // World y below 0 is the part of the scene that accepts a cast. Both flags must be true:
        // no catch in progress and the previous cast finished.
        if (vec.y < 0 && triggeredOnce && once) {
            once = false;
            // Hook reads vec when it runs, so the target is not fixed at this point.
            invoke("Hook", timeAfterAnimHook);
            playClip(luke);
            // Restarts the idle countdown, so the mifto clip waits a full interval after a cast.
            animationTime = fixtime;
        }
    }
    // The line's ends follow two marker entities each frame, flattened to z 0; a missing marker
    // leaves its end where it was.
    if (LineRenderer* l = line.get()) {
        const Entity* a = startPos.get();
        const Entity* b = endPos.get();
        if (a) {
            const Vec3 p = a->worldPosition();
            l->setPosition(0, {p.x, p.y, 0});
        }
        if (b) {
            const Vec3 p = b->worldPosition();
            l->setPosition(1, {p.x, p.y, 0});
        }
    }
    animationTime -= time().deltaTime;
    if (animationTime <= 0) {
        animationTime = fixtime;
        playClip(mifto);
    }
}

// Moves to the target and back at hookDuration each way, so 0.5 gives a trip of 1 s. Only the end
// of the way back sets once, and a hook destroyed before then is skipped through the Ref.
void hook::Hook() {
    const EntityRef self(&entity());
    sequence(scene())
        .append(move(self, {vec.x, vec.y, 0}, hookDuration))
        .append(move(self, {entityStartPos.x, entityStartPos.y, 0}, hookDuration))
        .onComplete([ref = Ref<hook>(this)] {
            if (hook* h = ref.get()) h->once = true;
        });
}

void hook::faces(bool smile, bool bigSmile, bool sad) {
    setActive(miftoBigSmile, bigSmile);
    setActive(miftoSmile, smile);
    setActive(miftoSad, sad);
}

void hook::onTriggerEnter(const ContactEvent& contact) {
    if (contact.other == nullptr) return;
    Entity& other = *contact.other;
    const EntityRef ref(&other);
    if (contact.otherTag == fishTag) catchFish(other);
    // The same contact may also be rubbish when both tags are equal.
    if (Entity* again = ref.get(); again && contact.otherTag == garbageTag) catchGarbage(*again);
}

void hook::catchFish(Entity& other) {
    // Blocks new casts until TriggerDotComplete sets it again.
    triggeredOnce = false;
    faces(false, true, false);
    fish = EntityRef(&other);
    // Turning off the hook's own trigger area keeps it from taking another swimmer while this one
    // hangs.
    enable<BoxTrigger>(entity(), false);
    Entity* picture = other.child(0);
    if (picture) picture->setActive(true);
    enable<BoxTrigger>(other, false);
    enable<TransformMove>(other, false);
    other.setParent(&entity(), true);
    const Quat q = other.localRotation();
    other.setLocalEuler({q.x, q.y, -90});
    // Set after the change of parent, because the position is relative to the hook.
    other.setLocalPosition({0, fParentPositionY, 0});
    TweenSequence s = sequence(scene());
    // With a hookDuration of 0.5 the fish hangs for 0.9 s, fades for 0.5 s, and the completion
    // runs 1.4 s after the catch. The picture's fade is joined, so it adds no time.
    s.appendInterval(hookDuration + kHangPause);
    s.append(fade(Ref<SpriteRenderer>(other.get<SpriteRenderer>()), 0, hookDuration));
    if (picture) s.join(fade(Ref<SpriteRenderer>(picture->get<SpriteRenderer>()), 0, hookDuration));
    s.onComplete([ref = Ref<hook>(this)] {
        if (hook* h = ref.get()) h->TriggerDotComplete();
    });
}

void hook::catchGarbage(Entity& other) {
    triggeredOnce = false;
    faces(false, false, true);
    garbage = EntityRef(&other);
    // Read before the change of parent below, since GarbageComplete needs the original parent to
    // put the rubbish back.
    garbageFirstParent = EntityRef(other.parent());
    other.setParent(&entity(), true);
    enable<BoxTrigger>(entity(), false);
    enable<BoxTrigger>(other, false);
    enable<TransformMove>(other, false);
    // Stays 0 when there is no random source or no angle to pick from.
    float turn = 0;
    if (Random* random = context().random; random && !rotation.empty())
        turn = rotation[size_t(random->range(0, int(rotation.size())))];
    const Quat q = other.localRotation();
    other.setLocalEuler({q.x, turn, 0});
    other.setLocalPosition({0, gParentPositionY, 0});
    const EntityRef target(&other);
    // The rubbish hangs, rises by 10 and then sinks to 50 below its hanging height: from a
    // gParentPositionY of -100 it goes to -90 and then to -150. Only then does GarbageComplete
    // release it.
    sequence(scene())
        .appendInterval(hookDuration + kHangPause)
        .append(moveLocal(target, {0, gParentPositionY + kLift, 0}, hookDuration))
        .append(moveLocal(target, {0, gParentPositionY - kDrop, 0}, hookDuration))
        .onComplete([ref = Ref<hook>(this)] {
            if (hook* h = ref.get()) h->GarbageComplete();
        });
}

// Ends a fish catch. The hook is made ready first, whether or not the fish still exists; the
// bucket part needs useBucket, the fish and the bucket, while the bar fills for each fish either
// way.
void hook::TriggerDotComplete() {
    triggeredOnce = true;
    enable<BoxTrigger>(entity(), true);
    faces(true, false, false);
    Entity* caught = fish.get();
    Entity* into = bucket.get();
    if (useBucket && caught && into) {
        caught->setParent(into, true);
        scene().destroy(caught);
        Entity* copy = scene().instantiate(*caught, into);
        if (auto* sprite = copy->get<SpriteRenderer>()) sprite->sortingOrder = orderInLayer;
        // Gives the next fish a sorting order one higher than this one.
        ++orderInLayer;
        // A divideScaleTo of 2 halves the copy's size; 0 leaves the size as it is and avoids a
        // division by zero.
        if (divideScaleTo != 0) copy->setLocalScale(copy->localScale() * (1 / divideScaleTo));
        const Quat q = copy->localRotation();
        copy->setLocalEuler({q.x, q.y, 90});
        Random* random = context().random;
        // Sorting the bounds lets the two corners be given in either order. Without a random
        // source the first corner is used.
        const float x = random ? random->range(std::min(randomPosFirst.x, randomPosSecond.x),
                                               std::max(randomPosFirst.x, randomPosSecond.x))
                               : randomPosFirst.x;
        const float y = random ? random->range(std::min(randomPosFirst.y, randomPosSecond.y),
                                               std::max(randomPosFirst.y, randomPosSecond.y))
                               : randomPosFirst.y;
        copy->setLocalPosition({x, y, 0});
        // The catch sequence faded the fish to 0 before it was copied, so the copy has to be faded
        // back in.
        fade(Ref<SpriteRenderer>(copy->get<SpriteRenderer>()), 1, kCopyFade);
        if (ParticleSystem* p = particle.get()) p->play();
    }
    if (Image* b = bar.get()) {
        // The cap keeps the fill at 1 however many fish follow.
        b->fillAmount = std::min(1.0f, b->fillAmount + fillCount);
        if (b->fillAmount >= kWin) EventAfterWin.invoke();
    }
}

// Ends a rubbish catch without touching the bar. The rubbish returns to its first parent and moves
// again, but its own trigger area stays off, so the hook does not catch it a second time. If it is
// already gone, the hook is still made ready.
void hook::GarbageComplete() {
    triggeredOnce = true;
    if (Entity* g = garbage.get()) {
        g->setParent(garbageFirstParent.get(), true);
        enable<TransformMove>(*g, true);
    }
    enable<BoxTrigger>(entity(), true);
    faces(true, false, false);
}

}  // namespace pimpo
