/*
 * Turns recorded tween definitions into values written onto scene objects once per step. Tweens
 * and sequences live in recycled slots, addressed by index plus a generation that changes when a
 * slot's occupant ends, so stale handles and list entries simply stop matching. A tween waits
 * until its first advance, where begin reads the start value from the target; apply then writes
 * eased values and applyEnd the exact end. step walks standalone tweens first, then the sequences
 * through their linked items, and runs completion callbacks last. Joining a sequence moves a
 * waiting tween from the first walk to the second.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/core/Random.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr size_t kPrefetchAhead = 16;  // sequences

// Skips 0 on wrap-around, so 0xFFFFFFFF is followed by 1. A default TweenSequence carries
// generation 0 and therefore cannot match a slot.
uint32_t nextGeneration(uint32_t g) {
    ++g;
    return g == 0 ? 1 : g;
}

float wrap360(float degrees) {
    // fmod keeps the sign of its input, so negatives need one more turn: 725 gives 5, and -90
    // stays -90 and then becomes 270.
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0 ? degrees + 360.0f : degrees;
}

// The signed difference the shortest way round, in (-180, 180].
float shortestTurn(float degrees) {
    // After fmod the value lies strictly between -360 and 360, so one correction is enough: 350
    // becomes -10, -340 becomes 20, and -180 becomes 180.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) return degrees - 360;
    if (degrees <= -180) return degrees + 360;
    return degrees;
}

template <class T>
T* component(const RefBase& r) {
    // The cast is unchecked. It relies on the definition's target having the component type its
    // property implies; a null result passes through as null.
    return static_cast<T*>(r.resolveComponent());
}

// The put overloads write just the leading components they have; the remaining floats keep their
// earlier contents, which is why callers start from zeroed arrays.
void put(float v[4], Vec2 a) {
    v[0] = a.x, v[1] = a.y;
}
void put(float v[4], Vec3 a) {
    v[0] = a.x, v[1] = a.y, v[2] = a.z;
}
void put(float v[4], Color c) {
    v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
}
Vec2 vec2(const float v[4]) {
    return {v[0], v[1]};
}
Vec3 vec3(const float v[4]) {
    return {v[0], v[1], v[2]};
}
Color color(const float v[4]) {
    return {v[0], v[1], v[2], v[3]};
}

// The property's current value; false when the target is gone.
bool readValue(TweenProperty p, const RefBase& target, float v[4]) {
    using P = TweenProperty;
    switch (p) {
        case P::AnchoredPosition:
        case P::AnchoredJump:
            if (auto* r = component<UiRect>(target)) return put(v, r->anchoredPosition()), true;
            return false;
        case P::SizeDelta:
            if (auto* r = component<UiRect>(target)) return put(v, r->sizeDelta), true;
            return false;
        case P::ImageAlpha:
            if (auto* i = component<Image>(target)) return v[0] = i->color.a, true;
            return false;
        case P::TextAlpha:
            if (auto* t = component<Text>(target)) return v[0] = t->color.a, true;
            return false;
        case P::GroupAlpha:
            if (auto* g = component<CanvasGroup>(target)) return v[0] = g->alpha, true;
            return false;
        case P::SpriteAlpha:
            if (auto* s = component<SpriteRenderer>(target)) return v[0] = s->color.a, true;
            return false;
        case P::ImageColor:
            if (auto* i = component<Image>(target)) return put(v, i->color), true;
            return false;
        case P::SpriteColor:
            if (auto* s = component<SpriteRenderer>(target)) return put(v, s->color), true;
            return false;
        case P::SkeletonAlpha:
            if (auto* s = component<SkeletalAnimation>(target)) return v[0] = s->color.a, true;
            return false;
        // The properties not handled above act on the entity itself, so they resolve the target a
        // different way below.
        default:
            break;
    }
    Entity* e = target.resolveEntity();
    if (e == nullptr) return false;
    switch (p) {
        case P::WorldPosition:
            put(v, e->worldPosition());
            break;
        case P::LocalPosition:
            put(v, e->localPosition());
            break;
        case P::LocalEuler:
            put(v, e->localEuler());
            break;
        default:
            // Punch and shake read the plain local scale, which becomes the rest value they swing
            // around and return to.
            put(v, e->localScale());
            break;  // scale, punch, shake
    }
    return true;
}

// Mirrors readValue case by case, so a new property needs a matching branch in both. Anchored
// moves come here only for their end value; their in-between frames are placed directly by apply.
bool writeValue(TweenProperty p, const RefBase& target, const float v[4]) {
    using P = TweenProperty;
    switch (p) {
        case P::AnchoredPosition:
        case P::AnchoredJump:
            if (auto* r = component<UiRect>(target)) return r->setAnchoredPosition(vec2(v)), true;
            return false;
        case P::SizeDelta:
            if (auto* r = component<UiRect>(target)) return r->sizeDelta = vec2(v), true;
            return false;
        case P::ImageAlpha:
            if (auto* i = component<Image>(target)) return i->color.a = v[0], true;
            return false;
        case P::TextAlpha:
            if (auto* t = component<Text>(target)) return t->color.a = v[0], true;
            return false;
        case P::GroupAlpha:
            if (auto* g = component<CanvasGroup>(target)) return g->alpha = v[0], true;
            return false;
        case P::SpriteAlpha:
            if (auto* s = component<SpriteRenderer>(target)) return s->color.a = v[0], true;
            return false;
        case P::ImageColor:
            if (auto* i = component<Image>(target)) return i->color = color(v), true;
            return false;
        case P::SpriteColor:
            if (auto* s = component<SpriteRenderer>(target)) return s->color = color(v), true;
            return false;
        case P::SkeletonAlpha:
            if (auto* s = component<SkeletalAnimation>(target)) return s->color.a = v[0], true;
            return false;
        default:
            break;
    }
    Entity* e = target.resolveEntity();
    if (e == nullptr) return false;
    switch (p) {
        case P::WorldPosition:
            e->setWorldPosition(vec3(v));
            break;
        case P::LocalPosition:
            e->setLocalPosition(vec3(v));
            break;
        case P::LocalEuler:
            e->setLocalEuler(vec3(v));
            break;
        default:
            e->setLocalScale(vec3(v));
            break;
    }
    return true;
}

// Shake randomness: a small generator per tween, seeded from the scene's Random when the shake
// begins, so a run with the same seed repeats and a shake costs no shared state per frame.
uint64_t nextBits(uint64_t& state) {
    // This is the SplitMix64 step: the state just counts up by an odd constant, and the shifts and
    // multiplications scramble a copy of it. One 64-bit word is thus the whole state to keep in a
    // slot.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float unit(uint64_t& state) {
    // Keeps the top 24 bits, as many as a float holds exactly, and divides by 2^24. The largest
    // result is 1 - 2^-24, so rounding cannot produce 1.
    return float(nextBits(state) >> 40) * (1.0f / 16777216.0f);
}  // [0, 1)

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Keeps the axes that shake (non-zero strength), normalized; zero if nothing is left.
Vec3 masked(Vec3 v, Vec3 strength) {
    v = {strength.x != 0 ? v.x : 0, strength.y != 0 ? v.y : 0, strength.z != 0 ? v.z : 0};
    const float len = v.length();
    return len > 1e-6f ? v * (1 / len) : Vec3{};
}

Vec3 randomDirection(uint64_t& state, Vec3 strength) {
    // Points are drawn in a cube and kept only when they fall inside the unit ball, because
    // normalizing cube points directly would favour the corners. The try count bounds the loop.
    // With zero strength on all axes every try fails and the fallback is the zero vector as well.
    for (int tries = 0; tries < 16; ++tries) {
        const Vec3 v{unit(state) * 2 - 1, unit(state) * 2 - 1, unit(state) * 2 - 1};
        const Vec3 m = masked(v, strength);
        if (v.length() <= 1 && m.length() > 0) return m;
    }
    return masked({1, 1, 1}, strength);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

namespace {
// Free lists are min-heaps: the lowest free slot is reused first. A sequence and its tweens made
// together then sit in the order they were made, as their targets usually do, and a chain that
// starts again from its completion callback gets its own slots back, so the frame's walk keeps
// going forward through memory instead of jumping about.
template <class T>
uint32_t takeSlot(std::vector<T>& slots, std::vector<uint32_t>& freeList) {
    if (!freeList.empty()) {
        // pop_heap moves the smallest index to the back, where it can be popped. The comparator
        // must be the same one giveSlot uses, or the heap order breaks.
        std::pop_heap(freeList.begin(), freeList.end(), std::greater<>());
        const uint32_t index = freeList.back();
        freeList.pop_back();
        return index;
    }
    // Growing the vector can move its elements, so callers take the index first and form a
    // reference to the slot afterwards.
    slots.emplace_back();
    return uint32_t(slots.size() - 1);
}

void giveSlot(std::vector<uint32_t>& freeList, uint32_t index) {
    freeList.push_back(index);
    std::push_heap(freeList.begin(), freeList.end(), std::greater<>());
}
}  // namespace

Tween TweenRunner::play(const TweenDef& def) {
    // Component and entity targets are tested by different lookups, so a target that is already
    // gone takes no slot.
    if (def.target.isEmpty() || (def.target.refersToComponent() ? !def.target.resolveComponent()
                                                                : !def.target.resolveEntity()))
        return {};
    const uint32_t index = takeSlot(tweens_, freeTweens_);
    Slot& s = tweens_[index];
    // The generation has to survive the reset below. Starting again at 1 would let handles to
    // earlier occupants of this slot match once more.
    const uint32_t generation = s.generation;
    s = Slot{};
    s.generation = generation;
    s.target = def.target;
    std::copy(std::begin(def.to), std::end(def.to), s.to);
    // For most properties the path is the end value itself; begin changes it only for Fast
    // rotation, once the start angle is known.
    std::copy(std::begin(def.to), std::end(def.to), s.path);
    // Negative and NaN lengths both fail the comparison and become 0, which advance treats as
    // finished at once.
    s.duration = def.seconds > 0 ? def.seconds : 0;
    s.property = def.property;
    s.state = State::Waiting;
    s.rotateMode = def.rotateMode;
    s.count = std::max(0, def.count);
    // A shake has count + 1 legs, the last one leading back to rest. With 0 kicks the single leg
    // would run outwards and the scale would snap back at the end.
    if (s.property == TweenProperty::ShakeScale) s.count = std::max(1, s.count);
    s.jumpPower = def.jumpPower;
    s.elasticity = clamp01(def.elasticity);
    s.randomness = std::clamp(def.randomness, 0.0f, 180.0f);
    // The tween is listed as standalone even if it is about to join a sequence; the entry is then
    // skipped and erased by the next step.
    standalone_.push_back({index, generation});
    return Tween(this, index, generation);
}

TweenSequence TweenRunner::newSequence() {
    const uint32_t index = takeSlot(sequences_, freeSequences_);
    // Callbacks are looked up by sequence index, so this vector must grow together with the slots.
    sequenceCallbacks_.resize(sequences_.size());
    SequenceSlot& q = sequences_[index];
    // The slot is reset field by field to leave its generation alone; endSequence or
    // contentReplaced already advanced it when the previous occupant ended.
    q.elapsed = q.duration = q.lastStart = 0;
    q.first = q.last = q.cursor = kNone;
    q.live = true;
    return TweenSequence(this, index, q.generation);
}

// ---------------------------------------------------------------------------------------------
// One tween

bool TweenRunner::begin(Slot& s) {
    // On failure the state stays Waiting and nothing has been written; callers treat that as the
    // end of the tween.
    if (!readValue(s.property, s.target, s.from)) return false;
    s.state = State::Running;
    if (s.property == TweenProperty::AnchoredPosition ||
        s.property == TweenProperty::AnchoredJump) {
        // readValue has just resolved the same target.
        const Entity& e = component<UiRect>(s.target)->entity();
        // Local position minus anchored position is taken as constant for the tween's run. With
        // local (150, 40) and anchored (50, 10) the reference is (100, 30), so an anchored value
        // of (80, 10) is later placed at local (180, 40).
        s.anchorReference = e.localPosition().xy() - vec2(s.from);
        s.anchorEntity = e.id();
    } else if (s.property == TweenProperty::LocalEuler) {
        for (int i = 0; i < 3; ++i) {
            switch (s.rotateMode) {
                case RotateMode::Fast:
                    // The path may leave the 0 to 360 range: from 350 to 10 the turn is +20 and
                    // the path ends at 370. applyEnd still writes 10.
                    s.path[i] = s.from[i] + shortestTurn(s.to[i] - s.from[i]);
                    break;
                case RotateMode::Beyond360:
                    // The path keeps the raw end value, so going from 0 to 720 makes two full
                    // turns.
                    break;
                case RotateMode::Numeric:
                    // Only the start is normalized; the interpolation then runs plainly between
                    // the numbers, so a start of -90 with an end of 10 goes from 270 down to 10.
                    s.from[i] = wrap360(s.from[i]);
                    break;
            }
        }
    } else if (s.property == TweenProperty::ShakeScale) {
        Random* random = s.target.scene()->context().random;
        // Without a Random the seed is a constant, so such shakes all draw the same numbers.
        s.rng = random ? uint64_t(random->range(0, INT_MAX)) : 0x5EEDull;
        const Vec3 strength = vec3(s.to);
        // Leg 0 goes from no offset to a full-strength kick. It is set up here because
        // nextShakeLeg needs a previous direction to turn away from.
        s.direction = randomDirection(s.rng, strength);
        s.leg = 0;
        s.legFrom = {};
        s.legTo = strength * s.direction;
    }
    return true;
}

// Legs run kick to kick: 0 -> kick 0 -> ... -> kick count-1 -> 0. Each kick heads roughly against
// the last one, turned by up to `randomness` degrees about a random axis, and kicks shrink
// linearly towards the end.
void TweenRunner::nextShakeLeg(Slot& s) {
    ++s.leg;
    s.legFrom = s.legTo;
    // After the last kick the target offset is zero, which brings the scale back to its start
    // value.
    if (s.leg >= s.count) {
        s.legTo = {};
        return;
    }
    const Vec3 strength = vec3(s.to);
    const Vec3 back = s.direction * -1;
    const Vec3 axis = randomDirection(s.rng, {1, 1, 1});
    // The unit draw is stretched to [-1, 1), so the turn goes either way by at most `randomness`
    // degrees.
    const float angle = (unit(s.rng) * 2 - 1) * s.randomness * kDegToRad;
    const float c = std::cos(angle), sn = std::sin(angle);
    // Rodrigues' formula for rotating a vector about a unit axis; the axis is normalized by
    // randomDirection.
    const Vec3 turned = back * c + cross(axis, back) * sn + axis * (dot(axis, back) * (1 - c));
    const Vec3 d = masked(turned, strength);
    // If the turn leaves nothing on the shaking axes, the exact opposite is used; it already lies
    // on those axes because the last direction did.
    s.direction = d.length() > 0 ? d : back;
    // With 4 kicks the strengths are 1, 0.75, 0.5 and 0.25, the first of them set in begin.
    s.legTo = strength * s.direction * (1 - float(s.leg) / float(s.count));
}

bool TweenRunner::apply(Slot& s, float e) {
    float v[4] = {};
    switch (s.property) {
        case TweenProperty::AnchoredJump:
            v[0] = lerp(s.from[0], s.path[0], e);
            // The absolute sine makes `count` equal arches that touch the straight line between
            // them. With 2 jumps the peaks are at e = 0.25 and 0.75, and the height is back to 0
            // at e = 1.
            v[1] = lerp(s.from[1], s.path[1], e) +
                   s.jumpPower * std::fabs(std::sin(kPi * float(s.count) * e));
            break;
        case TweenProperty::PunchScale: {
            // Runs `count` full oscillations under a linearly fading envelope. With count 2, e =
            // 0.125 gives 0.875 of the punch vector, and e = 0.375 gives -0.625 times the
            // elasticity. Elasticity 0 removes the backward half.
            float w = std::sin(2 * kPi * float(s.count) * e);
            if (w < 0) w *= s.elasticity;
            const float k = (1 - e) * w;
            for (int i = 0; i < 3; ++i) v[i] = s.from[i] + s.to[i] * k;
            break;
        }
        case TweenProperty::ShakeScale: {
            // Eased progress is spread over count + 1 legs: with 3 kicks, e = 0.6 gives 2.4, so
            // leg 2 is 40 percent done. At e = 1 the index is capped at `count` and the fraction
            // reaches 1.
            const float pos = e * float(s.count + 1);
            const int leg = std::min(int(pos), s.count);
            while (s.leg < leg) nextShakeLeg(s);
            // A long frame can skip legs, but the loop above still generates them one by one,
            // since each kick depends on the direction of the one before.
            const Vec3 offset = s.legFrom + (s.legTo - s.legFrom) * (pos - float(leg));
            put(v, vec3(s.from) + offset);
            break;
        }
        default:
            for (int i = 0; i < 4; ++i) v[i] = lerp(s.from[i], s.path[i], e);
            break;
    }
    if (s.property == TweenProperty::AnchoredPosition ||
        s.property == TweenProperty::AnchoredJump) {
        // The UiRect's slot says whether it is still there; its entity outlives it.
        if (s.target.resolveComponent() == nullptr) return false;
        Entity* entity = s.target.scene()->get(s.anchorEntity);
        if (entity == nullptr) return false;
        const Vec2 local = s.anchorReference + vec2(v);
        // Only x and y are driven; z is read back afresh, so changes made to it elsewhere during
        // the tween are kept.
        entity->setLocalPosition({local.x, local.y, entity->localPosition().z});
        return true;
    }
    return writeValue(s.property, s.target, v);
}

bool TweenRunner::applyEnd(Slot& s) {
    // Punch and shake keep an amplitude in `to`, not a destination, so they end on the start
    // value. Other properties write `to` rather than `path`, which gives exact ends free of
    // interpolation error.
    const bool rest =
        s.property == TweenProperty::PunchScale || s.property == TweenProperty::ShakeScale;
    return writeValue(s.property, s.target, rest ? s.from : s.to);
}

bool TweenRunner::advance(Slot& s, float local, bool atEnd) {
    // A target that is gone before the start counts as finished, so the slot is recycled without a
    // write.
    if (s.state == State::Waiting && !begin(s)) return true;
    // Ending and beginning can fall in the same call when a frame outlasts the tween. Testing the
    // duration here also keeps the division below from seeing 0.
    if (atEnd || s.duration <= 0) {
        applyEnd(s);
        return true;
    }
    return !apply(s, easeOutQuad(clamp01(local / s.duration)));
}

void TweenRunner::finishNow(Slot& s) {
    // The caller retires the slot in either case, so a failed begin needs no report.
    if (s.state == State::Waiting && !begin(s)) return;
    if (s.state == State::Running) applyEnd(s);
}

void TweenRunner::markDone(Slot& s) {
    // The new generation makes handles inert at once, while `next` and `sequence` stay intact so
    // that the sequence can still walk through this item.
    s.state = State::Done;
    s.generation = nextGeneration(s.generation);
}

void TweenRunner::freeTween(uint32_t index) {
    Slot& s = tweens_[index];
    s.state = State::Free;
    // An item already marked done gets its generation raised a second time, which does no harm:
    // only inequality with old handles matters.
    s.generation = nextGeneration(s.generation);
    s.sequence = s.next = kNone;
    s.target.reset();
    giveSlot(freeTweens_, index);
}

// ---------------------------------------------------------------------------------------------
// The frame

void TweenRunner::step(Scene& scene) {
    const float dt = scene.time().deltaTime;

    for (const Entry& entry : standalone_) {
        Slot& s = tweens_[entry.index];
        if (s.generation != entry.generation || s.sequence != kNone) continue;
        s.elapsed += dt;
        // Freeing changes the generation but leaves standalone_ alone, so the loop can go on; the
        // erase below then drops the entry by that mismatch.
        if (advance(s, s.elapsed, s.elapsed >= s.duration)) freeTween(entry.index);
    }
    std::erase_if(standalone_, [&](const Entry& entry) {
        const Slot& s = tweens_[entry.index];
        return s.generation != entry.generation || s.sequence != kNone;
    });

    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        // The walk is bound by memory latency: fetch the running item of a sequence further on
        // while this one is worked on.
        if (i + kPrefetchAhead < n) {
            // The cursor is used here merely as a hint: it may point to an item that is already
            // done, which costs a wasted fetch and nothing else.
            const SequenceSlot& ahead = sequences_[i + kPrefetchAhead];
            if (ahead.live && ahead.cursor != kNone) {
                const char* item = reinterpret_cast<const char*>(&tweens_[ahead.cursor]);
                __builtin_prefetch(item);
                __builtin_prefetch(item + 64);
            }
        }
        SequenceSlot& q = sequences_[i];
        if (!q.live) continue;
        q.elapsed += dt;
        // In the order added, so an item takes its start value after the one before it on the
        // same target has applied its end.
        while (q.cursor != kNone && tweens_[q.cursor].state == State::Done)
            q.cursor = tweens_[q.cursor].next;
        // Several items can be running at once, and a short one may finish before a longer one
        // ahead of it. The cursor passes only the finished run at the front; later finished items
        // are skipped one by one.
        for (uint32_t t = q.cursor; t != kNone; t = tweens_[t].next) {
            Slot& s = tweens_[t];
            if (s.state == State::Done) continue;
            if (q.elapsed < s.start) break;  // starts never decrease along the list
            // Item time is sequence time minus its start: 0.7 s into the sequence, an item
            // starting at 0.5 is at 0.2.
            if (advance(s, q.elapsed - s.start, q.elapsed >= s.end)) markDone(s);
        }
        // The duration is at least the largest item end, so the items are finished by now. An
        // empty sequence has duration 0 and ends in its first step, with its callback.
        if (q.elapsed >= q.duration) completed_.push_back(endSequence(uint32_t(i), true));
    }
    // Callbacks run once every value of the step is in place; the walks above are over, so what
    // they create first advances in the next step.
    for (size_t k = 0; k < completed_.size(); ++k) {
        // Moving the callback into a local destroys its captures at the end of this turn of the
        // loop.
        const std::function<void()> callback = std::move(completed_[k]);
        if (callback) callback();
    }
    completed_.clear();
}

void TweenRunner::contentReplaced(Scene&) {
    // The free lists are rebuilt in ascending order, which is already a min-heap.
    freeTweens_.clear();
    for (uint32_t i = 0; i < tweens_.size(); ++i) {
        Slot& s = tweens_[i];
        if (s.state != State::Free) {
            s.state = State::Free;
            // Raising the generation cuts off handles still held by scripts. Slots that were
            // already free had theirs raised when they were freed.
            s.generation = nextGeneration(s.generation);
            s.target.reset();
        }
        freeTweens_.push_back(i);
    }
    standalone_.clear();
    // Destroying a capture can run arbitrary code, possibly calls into this runner, so the
    // callbacks are parked here until both slot lists are rebuilt.
    std::vector<std::function<void()>> dropped;
    freeSequences_.clear();
    for (uint32_t i = 0; i < sequences_.size(); ++i) {
        SequenceSlot& q = sequences_[i];
        if (q.live) {
            q.live = false;
            q.generation = nextGeneration(q.generation);
            std::function<void()>& callback = sequenceCallbacks_[i];
            if (callback) dropped.push_back(std::move(callback));
            callback = nullptr;
        }
        freeSequences_.push_back(i);
    }
    // Captures are destroyed last, when the runner is consistent again.
    dropped.clear();
}

size_t TweenRunner::activeTweens() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const Slot& s) {
        // Finished items that are still linked into a running sequence do not count.
        return s.state == State::Waiting || s.state == State::Running;
    }));
}

size_t TweenRunner::activeSequences() const {
    return size_t(std::count_if(sequences_.begin(), sequences_.end(),
                                [](const SequenceSlot& q) { return q.live; }));
}

// ---------------------------------------------------------------------------------------------
// Handles

bool TweenRunner::tweenLive(uint32_t index, uint32_t generation) const {
    // The bound comes first because a handle's index is only meaningful for the runner that issued
    // it.
    if (index >= tweens_.size()) return false;
    const Slot& s = tweens_[index];
    return s.generation == generation && (s.state == State::Waiting || s.state == State::Running);
}

void TweenRunner::killTween(uint32_t index, uint32_t generation) {
    if (!tweenLive(index, generation)) return;
    Slot& s = tweens_[index];
    if (s.sequence != kNone)
        markDone(s);  // stays an item until its sequence ends
    else
        freeTween(index);
}

void TweenRunner::completeTween(uint32_t index, uint32_t generation) {
    if (!tweenLive(index, generation)) return;
    // finishNow leaves the generation unchanged, so the liveness test inside killTween still
    // passes and the slot is retired there.
    finishNow(tweens_[index]);
    killTween(index, generation);
}

bool TweenRunner::sequenceLive(uint32_t index, uint32_t generation) const {
    return index < sequences_.size() && sequences_[index].live &&
           sequences_[index].generation == generation;
}

void TweenRunner::add(uint32_t index, uint32_t generation, Tween tween, bool join) {
    if (!sequenceLive(index, generation)) {
        // It was meant to play only as part of this sequence.
        tween.kill();
        return;
    }
    if (tween.runner_ != this || !tweenLive(tween.index_, tween.generation_)) return;
    Slot& s = tweens_[tween.index_];
    // A running tween has already taken its start value, and an item of another sequence has its
    // `next` link in use.
    if (s.sequence != kNone || s.state != State::Waiting) return;
    SequenceSlot& q = sequences_[index];
    // Appending A (1 s), joining B (2 s) and appending C gives starts 0, 0 and 2. Since lastStart
    // is at most the duration, starts stay in ascending order, which the early break in step
    // depends on.
    const float start = join ? q.lastStart : q.duration;
    s.sequence = index;
    s.start = start;
    s.end = start + s.duration;
    s.next = kNone;
    if (q.last == kNone)
        q.first = tween.index_;
    else
        tweens_[q.last].next = tween.index_;
    // The cursor is empty for a new sequence and also once step has passed its last item, for
    // example during a trailing interval. Without this the added item would not be visited.
    if (q.cursor == kNone) q.cursor = tween.index_;
    q.last = tween.index_;
    q.lastStart = start;
    q.duration = std::max(q.duration, s.end);
}

void TweenRunner::addInterval(uint32_t index, uint32_t generation, float seconds) {
    if (!sequenceLive(index, generation)) return;
    SequenceSlot& q = sequences_[index];
    // The interval counts as the latest entry: after a 1 s tween and a 0.5 s interval, a join
    // starts at 1 and an append at 1.5.
    q.lastStart = q.duration;
    q.duration += seconds > 0 ? seconds : 0;
}

void TweenRunner::setOnComplete(uint32_t index, uint32_t generation,
                                std::function<void()> callback) {
    if (sequenceLive(index, generation)) sequenceCallbacks_[index] = std::move(callback);
}

float TweenRunner::sequenceDuration(uint32_t index, uint32_t generation) const {
    return sequenceLive(index, generation) ? sequences_[index].duration : 0;
}

void TweenRunner::completeSequence(uint32_t index, uint32_t generation) {
    if (!sequenceLive(index, generation)) return;
    // The callback runs right here rather than at the end of a step. The slot is already released,
    // so the callback may create a sequence that reuses it.
    if (const std::function<void()> callback = endSequence(index, true)) callback();
}

void TweenRunner::killSequence(uint32_t index, uint32_t generation) {
    if (sequenceLive(index, generation)) endSequence(index, false);  // the callback is dropped
}

std::function<void()> TweenRunner::endSequence(uint32_t index, bool complete) {
    SequenceSlot& q = sequences_[index];
    for (uint32_t t = q.first; t != kNone;) {
        Slot& s = tweens_[t];
        // Read before freeTween, which clears the link.
        const uint32_t next = s.next;
        // Going in list order lets a waiting item begin from the end value that an earlier item on
        // the same target has just written.
        if (complete && (s.state == State::Waiting || s.state == State::Running)) finishNow(s);
        freeTween(t);
        t = next;
    }
    std::function<void()> callback = std::move(sequenceCallbacks_[index]);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly for the
    // slot's next occupant.
    sequenceCallbacks_[index] = nullptr;
    q.live = false;
    q.first = q.last = q.cursor = kNone;
    q.generation = nextGeneration(q.generation);
    giveSlot(freeSequences_, index);
    return callback;
}

}  // namespace pimpo
