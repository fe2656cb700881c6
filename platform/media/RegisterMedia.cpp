/*
 * Adds the media types to the caller's Registry, one call per type, and keeps no state.
 */
#include "platform/media/RegisterMedia.h"

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/media/SpriteRenderer.h"

namespace pimpo {

void registerMedia(Registry& r) {
    r.add<SpriteRenderer>();
    r.add<LineRenderer>();
    r.add<AudioSource>();
    r.add<ClipPlayer>();
    // AnimatorParameter and AnimatorClipState go in ahead of Animator; moving a line changes the
    // schema order.
    r.add<AnimatorParameter>();
    r.add<AnimatorClipState>();
    r.add<Animator>();
    r.add<ParticleSystem>();
    r.add<SkeletalAnimation>();
}

}  // namespace pimpo
