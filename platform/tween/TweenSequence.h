#pragma once
// TweenSequence: a handle (index + generation) to a timeline of tweens in a TweenRunner. A sequence
// plays from the frame it is created; each item begins (takes its start value) when the sequence's
// time reaches the item's start, and items sharing a target hand over in the order they were
// added. Inert once finished, killed or dropped with the scene content. Valid while its Scene
// lives.
//
//     sequence(scene).appendInterval(0.5f).append(a).join(b).onComplete([ref] { ... });
#include <cstdint>
#include <functional>

#include "platform/tween/Tween.h"

namespace pimpo {

class TweenSequence {
public:
    TweenSequence() = default;  // inert

    // The tween plays only as part of this sequence, starting after everything added so far.
    // Ignored for a tween that has begun or already belongs to a sequence; a tween offered to an
    // inert sequence is killed.
    TweenSequence& append(Tween tween);
    // Starts together with the most recently added item (an interval counts); at 0 when empty.
    TweenSequence& join(Tween tween);
    // A gap of `seconds` of scaled game time after everything added so far.
    TweenSequence& appendInterval(float seconds);
    // Runs once, in the tween phase after the values of the frame are applied, when the sequence
    // reaches its end or completes at once. Replaces an earlier callback. Guard what it captures
    // with handles: it may run after the objects it names are gone.
    TweenSequence& onComplete(std::function<void()> callback);

    bool active() const;
    // Seconds of scaled game time from the sequence's start to the end of its last item.
    float duration() const;
    // Complete at once: every item still to finish jumps to its end value, in the order added
    // (items not yet begun take their start value at this moment first); the callback runs once.
    void complete() const;
    // Stops every item where it is; the callback never runs.
    void kill() const;

    friend bool operator==(const TweenSequence&, const TweenSequence&) = default;

private:
    friend class TweenRunner;
    TweenSequence(TweenRunner* runner, uint32_t index, uint32_t generation)
        : runner_(runner), index_(index), generation_(generation) {}

    TweenRunner* runner_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace pimpo
