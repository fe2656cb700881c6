#pragma once
// TweenRunner: the per-scene system that owns every tween and sequence and advances them in the
// tween phase of the frame, in scaled game time (docs/tweens.md). Scripts reach it through the
// factory functions of Tweens.h; they hold Tween and TweenSequence handles, never slots.
//
// Storage is contiguous and recycled (free lists), so a steady stream of tweens allocates nothing
// per frame. Targets are held as handles: a tween whose target is gone ends quietly.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"

namespace pimpo {

// The value a tween drives; the target's type follows from it.
enum class TweenProperty : uint8_t {
    AnchoredPosition,  // UiRect, canvas units
    AnchoredJump,      // UiRect, canvas units, with arches
    WorldPosition,     // Entity, world units
    LocalPosition,     // Entity, parent units
    LocalEuler,        // Entity, degrees
    LocalScale,        // Entity, factors
    PunchScale,        // Entity: oscillation around the local scale
    ShakeScale,        // Entity: random kicks around the local scale
    SizeDelta,         // UiRect, canvas units
    ImageAlpha,
    TextAlpha,
    GroupAlpha,   // CanvasGroup
    SpriteAlpha,  // SpriteRenderer
    ImageColor,
    SpriteColor,
    SkeletonAlpha,  // SkeletalAnimation colour alpha
};

// What to build; filled in by the factory functions of Tweens.h.
struct TweenDef {
    TweenProperty property = TweenProperty::LocalPosition;
    RefBase target;     // of the type the property names
    float to[4] = {};   // end value; punch: the punch vector; shake: the strength per axis
    float seconds = 0;  // scaled game time; 0 completes at the first update
    RotateMode rotateMode = RotateMode::Fast;
    float jumpPower = 0;    // canvas units
    int count = 0;          // jumps; punch oscillations; shake kicks
    float elasticity = 1;   // punch: 0..1, how far it swings back past the start
    float randomness = 90;  // shake: degrees each kick may turn from the opposite of the last
};

class TweenRunner final : public SceneSystem {
public:
    FramePhase phase() const override { return FramePhase::Tweens; }
    // Advances everything by the scene's deltaTime, then runs the callbacks of the sequences that
    // completed. What those create first advances in the next step.
    void step(Scene& scene) override;
    // Kills every tween and sequence; no completion runs.
    void contentReplaced(Scene& scene) override;

    // Starts a standalone tween now; it first advances in the next step. An empty or gone target
    // gives an inert handle.
    Tween play(const TweenDef& def);
    // An empty sequence, playing from now.
    TweenSequence newSequence();

    size_t activeTweens() const;
    size_t activeSequences() const;

private:
    friend class Tween;
    friend class TweenSequence;

    enum class State : uint8_t { Free, Waiting, Running, Done };  // Done: finished, still an item
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Three cache lines: what a step reads for every item it visits, then what a running tween
    // reads, then what is read only at its end or by a shake.
    struct alignas(64) Slot {
        State state = State::Free;
        TweenProperty property = TweenProperty::LocalPosition;
        RotateMode rotateMode = RotateMode::Fast;
        uint32_t next = kNone;      // next item of its sequence, in the order added
        uint32_t sequence = kNone;  // owning sequence slot
        uint32_t generation = 1;
        float start = 0, end = 0;  // sequence items: on the sequence's timeline
        float duration = 0;
        float elapsed = 0;  // standalone: seconds advanced so far
        RefBase target;

        float from[4] = {};  // taken when the tween begins
        float path[4] = {};  // where the interpolation heads (differs from `to` for Fast rotation)
        // Anchored moves: the anchor reference in the parent's frame and the UiRect's entity, read
        // when the tween begins, so a frame places the element without walking the layout again
        // or reading the UiRect.
        Vec2 anchorReference;
        EntityId anchorEntity;
        int count = 0;
        float jumpPower = 0, elasticity = 1, randomness = 90;

        float to[4] = {};
        // Shake: the current leg between two kicks, drawn forward from `rng`.
        uint64_t rng = 0;
        int leg = 0;
        Vec3 legFrom, legTo, direction;
    };

    // Two to a cache line; the completion callbacks, read once per sequence, live apart
    // (sequenceCallbacks_, by the same index).
    struct SequenceSlot {
        bool live = false;
        float elapsed = 0, duration = 0;
        float lastStart = 0;      // start of the most recently added item, where a join goes
        uint32_t cursor = kNone;  // first item that may still be unfinished
        uint32_t first = kNone, last = kNone;
        uint32_t generation = 1;
    };

    struct Entry {
        uint32_t index, generation;
    };

    // Handle operations.
    bool tweenLive(uint32_t index, uint32_t generation) const;
    void killTween(uint32_t index, uint32_t generation);
    void completeTween(uint32_t index, uint32_t generation);
    bool sequenceLive(uint32_t index, uint32_t generation) const;
    void add(uint32_t index, uint32_t generation, Tween tween, bool join);
    void addInterval(uint32_t index, uint32_t generation, float seconds);
    void setOnComplete(uint32_t index, uint32_t generation, std::function<void()> callback);
    float sequenceDuration(uint32_t index, uint32_t generation) const;
    void completeSequence(uint32_t index, uint32_t generation);
    void killSequence(uint32_t index, uint32_t generation);

    // Moves a tween to local time `local` of its own timeline (`atEnd`: at or past its end).
    // Returns true once it has finished (end reached or target gone).
    bool advance(Slot& s, float local, bool atEnd);
    bool begin(Slot& s);
    bool apply(Slot& s, float eased);
    bool applyEnd(Slot& s);
    // Begins it if needed and applies its end value.
    void finishNow(Slot& s);
    void markDone(Slot& s);
    void freeTween(uint32_t index);
    // Ends a sequence: its items are freed (with `complete` they first jump to their ends) and so
    // is its slot. Returns its callback, for the caller to run once the runner is consistent.
    std::function<void()> endSequence(uint32_t index, bool complete);
    void nextShakeLeg(Slot& s);

    std::vector<Slot> tweens_;
    std::vector<uint32_t> freeTweens_;
    std::vector<Entry> standalone_;  // tweens not in a sequence; stale entries are skipped
    std::vector<SequenceSlot> sequences_;
    std::vector<uint32_t> freeSequences_;
    std::vector<std::function<void()>> sequenceCallbacks_;  // by sequence slot
    std::vector<std::function<void()>> completed_;  // callbacks of this step, run at its end
};

}  // namespace pimpo
