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
        .internal("startFade", &DotsAnimation::startFade)
        .internal("startScale", &DotsAnimation::startScale)
        .internal("startColor", &DotsAnimation::startColor)
        .internal("check", &DotsAnimation::check);
}

void DotsAnimation::start() {
    renderer = Ref<SpriteRenderer>(entity().get<SpriteRenderer>());
    if (const SpriteRenderer* r = renderer.get()) {
        startColor = r->color;
        startFade = r->color.a;
    }
    const Vec3 s = entity().localScale();
    startScale = {s.x, s.y};
}

void DotsAnimation::update() {
    if (play && check) pulse();
    if (end) returnToStart();
}

void DotsAnimation::pulse() {
    end = false;
    check = false;
    return_.kill();
    const EntityRef self(&entity());
    const float half = duration * 0.5f;
    TweenSequence s = sequence(scene());
    s.append(scaleTo(self, {scale.x, scale.y, 0}, half));
    if (useColor)
        s.join(colorTo(renderer, color, half));
    else
        s.join(pimpo::fade(renderer, fade, half));
    s.append(scaleTo(self, {endScale.x, endScale.y, 0}, half));
    if (useColor)
        s.join(colorTo(renderer, endColor, half));
    else
        s.join(pimpo::fade(renderer, endFade, half));
    s.onComplete([me = Ref<DotsAnimation>(this)] {
        if (me) me->check = true;
    });
    pulse_ = s;
}

void DotsAnimation::returnToStart() {
    play = false;
    if (pulse_.active()) {
        // The pulse is retired here, not completed: it will not clear `check` itself.
        pulse_.kill();
        check = true;
    }
    // The return is asked for in every frame while `end` holds; one that is still under way already
    // heads for the same start values, so it is the one kept.
    if (return_.active()) return;
    const EntityRef self(&entity());
    TweenSequence s = sequence(scene());
    s.append(scaleTo(self, {startScale.x, startScale.y, 0}, kReturnSeconds));
    if (useColor)
        s.join(colorTo(renderer, startColor, kReturnSeconds));
    else
        s.join(pimpo::fade(renderer, startFade, kReturnSeconds));
    return_ = s;
}

}  // namespace pimpo
