/*
 * Hands one configured integer parameter to the Animator beside it, once at start; an entity
 * without an Animator is silently left alone.
 */
#include "sequencing/AnimatorState.h"

#include "platform/core/Entity.h"
#include "platform/media/Animator.h"

namespace pimpo {

void AnimatorState::describe(TypeBuilder<AnimatorState>& t) {
    t.name("AnimatorState")
        .field("setInteger", &AnimatorState::setInteger)
        .field("index", &AnimatorState::index);
}

void AnimatorState::start() {
    if (Animator* animator = entity().get<Animator>()) animator->setInteger(setInteger, index);
}

}  // namespace pimpo
