/*
 * Forwards chained calls to the owning runner with the handle's index and generation; the runner
 * checks them, so a stale handle is noticed there. Without a runner the calls do nothing, except
 * that append and join kill the tween they are given.
 */
#include "platform/tween/TweenSequence.h"

#include "platform/tween/TweenRunner.h"

namespace pimpo {

TweenSequence& TweenSequence::append(Tween tween) {
    if (runner_)
        runner_->add(index_, generation_, tween, false);
    else
        tween.kill();
    return *this;
}

TweenSequence& TweenSequence::join(Tween tween) {
    if (runner_)
        runner_->add(index_, generation_, tween, true);
    else
        tween.kill();
    return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    if (runner_) runner_->addInterval(index_, generation_, seconds);
    return *this;
}

TweenSequence& TweenSequence::onComplete(std::function<void()> callback) {
    if (runner_) runner_->setOnComplete(index_, generation_, std::move(callback));
    return *this;
}

bool TweenSequence::active() const {
    return runner_ && runner_->sequenceLive(index_, generation_);
}

float TweenSequence::duration() const {
    // An empty live sequence also reports 0; active() tells it from an inert handle.
    return runner_ ? runner_->sequenceDuration(index_, generation_) : 0;
}

void TweenSequence::complete() const {
    if (runner_) runner_->completeSequence(index_, generation_);
}

void TweenSequence::kill() const {
    if (runner_) runner_->killSequence(index_, generation_);
}

}  // namespace pimpo
