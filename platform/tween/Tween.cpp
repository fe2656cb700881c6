/*
 * Forwards handle calls to the runner with index and generation; a default-made handle has no
 * runner and does nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenRunner.h"

namespace pimpo {

bool Tween::active() const {
    return runner_ && runner_->tweenLive(index_, generation_);
}

void Tween::kill() const {
    if (runner_) runner_->killTween(index_, generation_);
}

void Tween::complete() const {
    if (runner_) runner_->completeTween(index_, generation_);
}

}  // namespace pimpo
