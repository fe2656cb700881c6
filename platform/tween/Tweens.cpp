#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/core/Scene.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

TweenRunner& tweens(Scene& scene) {
    if (auto* runner = scene.system<TweenRunner>()) return *runner;
    auto made = std::make_unique<TweenRunner>();
    TweenRunner& runner = *made;
    scene.addSystem(std::move(made));
    return runner;
}

TweenSequence sequence(Scene& scene) {
    return tweens(scene).newSequence();
}

namespace {

template <class T>
Tween start(const Ref<T>& target, TweenSpec spec) {
    if (!target) return {};
    spec.target = target;
    return tweens(*target.scene()).play(spec);
}

TweenSpec spec(TweenProperty property, float seconds, Vec3 to) {
    TweenSpec s;
    s.property = property;
    s.seconds = seconds;
    s.to[0] = to.x, s.to[1] = to.y, s.to[2] = to.z;
    return s;
}

TweenSpec spec(TweenProperty property, float seconds, Vec2 to) {
    return spec(property, seconds, Vec3{to.x, to.y, 0});
}

TweenSpec spec(TweenProperty property, float seconds, float to) {
    return spec(property, seconds, Vec3{to, 0, 0});
}

TweenSpec spec(TweenProperty property, float seconds, Color to) {
    TweenSpec s = spec(property, seconds, Vec3{to.r, to.g, to.b});
    s.to[3] = to.a;
    return s;
}

}  // namespace

Tween moveAnchored(const Ref<UiRect>& rect, Vec2 to, float seconds) {
    return start(rect, spec(TweenProperty::AnchoredPosition, seconds, to));
}

Tween jumpAnchored(const Ref<UiRect>& rect, Vec2 to, float power, int jumps, float seconds) {
    TweenSpec s = spec(TweenProperty::AnchoredJump, seconds, to);
    s.jumpPower = power;
    s.count = jumps;
    return start(rect, s);
}

Tween sizeTo(const Ref<UiRect>& rect, Vec2 to, float seconds) {
    return start(rect, spec(TweenProperty::SizeDelta, seconds, to));
}

Tween move(const EntityRef& entity, Vec3 to, float seconds) {
    return start(entity, spec(TweenProperty::WorldPosition, seconds, to));
}

Tween moveLocal(const EntityRef& entity, Vec3 to, float seconds) {
    return start(entity, spec(TweenProperty::LocalPosition, seconds, to));
}

Tween rotate(const EntityRef& entity, Vec3 to, float seconds, RotateMode mode) {
    TweenSpec s = spec(TweenProperty::LocalEuler, seconds, to);
    s.rotateMode = mode;
    return start(entity, s);
}

Tween scaleTo(const EntityRef& entity, Vec3 to, float seconds) {
    return start(entity, spec(TweenProperty::LocalScale, seconds, to));
}

Tween punchScale(const EntityRef& entity, Vec3 punch, int vibrato, float elasticity,
                 float seconds) {
    TweenSpec s = spec(TweenProperty::PunchScale, seconds, punch);
    s.count = vibrato;
    s.elasticity = elasticity;
    return start(entity, s);
}

Tween shakeScale(const EntityRef& entity, Vec3 strength, int vibrato, float randomness,
                 float seconds) {
    TweenSpec s = spec(TweenProperty::ShakeScale, seconds, strength);
    s.count = vibrato;
    s.randomness = randomness;
    return start(entity, s);
}

Tween fade(const Ref<Image>& image, float alpha, float seconds) {
    return start(image, spec(TweenProperty::ImageAlpha, seconds, alpha));
}

Tween fade(const Ref<Text>& text, float alpha, float seconds) {
    return start(text, spec(TweenProperty::TextAlpha, seconds, alpha));
}

Tween fade(const Ref<CanvasGroup>& group, float alpha, float seconds) {
    return start(group, spec(TweenProperty::GroupAlpha, seconds, alpha));
}

Tween fade(const Ref<SpriteRenderer>& sprite, float alpha, float seconds) {
    return start(sprite, spec(TweenProperty::SpriteAlpha, seconds, alpha));
}

Tween colorTo(const Ref<Image>& image, Color to, float seconds) {
    return start(image, spec(TweenProperty::ImageColor, seconds, to));
}

Tween colorTo(const Ref<SpriteRenderer>& sprite, Color to, float seconds) {
    return start(sprite, spec(TweenProperty::SpriteColor, seconds, to));
}

}  // namespace pimpo
