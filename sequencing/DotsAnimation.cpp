/*
 * Animates a sprite's scale and tint between configured values and the ones saved at start. update
 * starts a pulse when play and check are set, and the pulse's completion sets check again, which
 * gives back-to-back pulses for as long as play holds. With end set, the four tweens of the pulse
 * are killed and the sprite is sent back; each side stops the other's tweens before starting its
 * own.
 */
#include "sequencing/DotsAnimation.h"

#include "platform/core/Scene.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace pimpo {

namespace {
constexpr float kReturnSeconds = 0.3f;
}

void DotsAnimation::describe(TypeBuilder<DotsAnimation>& t) {
    t.name("DotsAnimation")
        .field("scale", &DotsAnimation::scale)
        .field("fade", &DotsAnimation::fade)
        .field("useColor", &DotsAnimation::useColor)
        .field("color", &DotsAnimation::color)
        .field("endScale", &DotsAnimation::endScale)
        .field("endFade", &DotsAnimation::endFade)
        .field("endColor", &DotsAnimation::endColor)
        .field("duration", &DotsAnimation::duration)
        .field("play", &DotsAnimation::play)
        .field("end", &DotsAnimation::end)
        .internal("renderer", &DotsAnimation::renderer)
        .internal("transform", &DotsAnimation::transform)
        .internal("startFade", &DotsAnimation::startFade)
        .internal("startScale", &DotsAnimation::startScale)
        .internal("startColor", &DotsAnimation::startColor)
        .internal("check", &DotsAnimation::check);
}

void DotsAnimation::start() {
    renderer = Ref<SpriteRenderer>(entity().get<SpriteRenderer>());
    transform = EntityRef(&entity());
    if (const SpriteRenderer* r = renderer.get()) {
        startColor = r->color;
        startFade = r->color.a;
    }
    const Vec3 s = entity().localScale();
    startScale = {s.x, s.y};
}

void DotsAnimation::update() {
    // The pulse goes first and clears end, so when both are set and check holds, the return is not
    // started in this frame.
    if (play && check) pulse();
    if (end) returnToStart();
}

void DotsAnimation::pulse() {
    end = false;
    check = false;
    return_.kill();
    const float half = duration * 0.5f;
    const auto tint = [&](const Color& c, float alpha) {
        return useColor ? colorTo(renderer, c, half) : pimpo::fade(renderer, alpha, half);
    };
    // Kept as separate handles so that returnToStart can stop the movement without stopping the
    // sequence that holds them.
    pulseTweens_ = {scaleTo(transform, {scale.x, scale.y, 0}, half), tint(color, fade),
                    scaleTo(transform, {endScale.x, endScale.y, 0}, half), tint(endColor, endFade)};
    // Two halves, each with scale and tint side by side: a duration of 2 gives 1 second out and 1
    // second to the end values. The completion holds a Ref because the Script may be gone by then.
    sequence(scene())
        .append(pulseTweens_[0])
        .join(pulseTweens_[1])
        .append(pulseTweens_[2])
        .join(pulseTweens_[3])
        .onComplete([me = Ref<DotsAnimation>(this)] {
            if (me) me->check = true;
        });
}

void DotsAnimation::returnToStart() {
    play = false;
    // The return owns the values from now on; the pulse's timeline runs on to its end, which alone
    // sets `check` again.
    for (const Tween& t : pulseTweens_) t.kill();
    // The return is asked for in every frame while `end` holds; one that is still under way already
    // heads for the same start values, so it is the one kept.
    if (return_.active()) return;
    TweenSequence s = sequence(scene());
    s.append(scaleTo(transform, {startScale.x, startScale.y, 0}, kReturnSeconds));
    if (useColor)
        s.join(colorTo(renderer, startColor, kReturnSeconds));
    else
        s.join(pimpo::fade(renderer, startFade, kReturnSeconds));
    return_ = s;
}

}  // namespace pimpo
