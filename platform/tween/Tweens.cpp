/*
 * Turns each request into a TweenDef and hands it to the scene's TweenRunner. A factory builds the
 * definition with the makeDef overload that fits its end value, adds the settings its property
 * needs, and passes it to start, which sets the target and plays it. The runner is reached through
 * the target's own scene, so callers of the factories need not name one, and it is added on first
 * use.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/core/Scene.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

TweenRunner& tweens(Scene& scene) {
    // The scene keeps the runner as one of its systems, so later calls find the same one.
    // HorizontalLayout.cpp calls this just to have the runner added ahead of its own pass.
    if (auto* runner = scene.system<TweenRunner>()) return *runner;
    auto made = std::make_unique<TweenRunner>();
    // Taken before the move: std::move leaves `made` empty, but the runner itself stays at the
    // same place on the heap.
    TweenRunner& runner = *made;
    scene.addSystem(std::move(made));
    return runner;
}

TweenSequence sequence(Scene& scene) {
    return tweens(scene).newSequence();
}

namespace {

// T may be an entity or a component type. Nothing here checks that def.property suits the target,
// so each factory must pair the two correctly.
template <class T>
Tween start(const Ref<T>& target, TweenDef def) {
    // Must come before target.scene(), which would go through an empty handle.
    if (!target) return {};
    def.target = target;
    return tweens(*target.scene()).play(def);
}

// The other overloads end up here. Unused axes are 0, and to[3] keeps TweenDef's default unless
// the Color overload sets it.
TweenDef makeDef(TweenProperty property, float seconds, Vec3 to) {
    TweenDef s;
    s.property = property;
    s.seconds = seconds;
    s.to[0] = to.x, s.to[1] = to.y, s.to[2] = to.z;
    return s;
}

TweenDef makeDef(TweenProperty property, float seconds, Vec2 to) {
    return makeDef(property, seconds, Vec3{to.x, to.y, 0});
}

// A single value travels in to[0]: a fade to 0.5 stores {0.5, 0, 0}.
TweenDef makeDef(TweenProperty property, float seconds, float to) {
    return makeDef(property, seconds, Vec3{to, 0, 0});
}

TweenDef makeDef(TweenProperty property, float seconds, Color to) {
    TweenDef s = makeDef(property, seconds, Vec3{to.r, to.g, to.b});
    s.to[3] = to.a;
    return s;
}

}  // namespace

Tween moveAnchored(const Ref<UiRect>& rect, Vec2 to, float seconds) {
    return start(rect, makeDef(TweenProperty::AnchoredPosition, seconds, to));
}

Tween jumpAnchored(const Ref<UiRect>& rect, Vec2 to, float power, int jumps, float seconds) {
    TweenDef s = makeDef(TweenProperty::AnchoredJump, seconds, to);
    // `count` holds the number of jumps here, but the vibrato in punchScale and shakeScale.
    s.jumpPower = power;
    s.count = jumps;
    return start(rect, s);
}

Tween sizeTo(const Ref<UiRect>& rect, Vec2 to, float seconds) {
    return start(rect, makeDef(TweenProperty::SizeDelta, seconds, to));
}

Tween move(const EntityRef& entity, Vec3 to, float seconds) {
    return start(entity, makeDef(TweenProperty::WorldPosition, seconds, to));
}

Tween moveLocal(const EntityRef& entity, Vec3 to, float seconds) {
    return start(entity, makeDef(TweenProperty::LocalPosition, seconds, to));
}

Tween rotate(const EntityRef& entity, Vec3 to, float seconds, RotateMode mode) {
    TweenDef s = makeDef(TweenProperty::LocalEuler, seconds, to);
    s.rotateMode = mode;
    return start(entity, s);
}

Tween scaleTo(const EntityRef& entity, Vec3 to, float seconds) {
    return start(entity, makeDef(TweenProperty::LocalScale, seconds, to));
}

Tween punchScale(const EntityRef& entity, Vec3 punch, int vibrato, float elasticity,
                 float seconds) {
    // For a punch or a shake `to` carries the size of the swing, not a scale to end at.
    TweenDef s = makeDef(TweenProperty::PunchScale, seconds, punch);
    s.count = vibrato;
    s.elasticity = elasticity;
    return start(entity, s);
}

Tween shakeScale(const EntityRef& entity, Vec3 strength, int vibrato, float randomness,
                 float seconds) {
    TweenDef s = makeDef(TweenProperty::ShakeScale, seconds, strength);
    s.count = vibrato;
    s.randomness = randomness;
    return start(entity, s);
}

// The fade overloads differ in the property they name, which tells the runner whose alpha to
// change.
Tween fade(const Ref<Image>& image, float alpha, float seconds) {
    return start(image, makeDef(TweenProperty::ImageAlpha, seconds, alpha));
}

Tween fade(const Ref<Text>& text, float alpha, float seconds) {
    return start(text, makeDef(TweenProperty::TextAlpha, seconds, alpha));
}

Tween fade(const Ref<CanvasGroup>& group, float alpha, float seconds) {
    return start(group, makeDef(TweenProperty::GroupAlpha, seconds, alpha));
}

Tween fade(const Ref<SpriteRenderer>& sprite, float alpha, float seconds) {
    return start(sprite, makeDef(TweenProperty::SpriteAlpha, seconds, alpha));
}

Tween fade(const Ref<SkeletalAnimation>& skeleton, float alpha, float seconds) {
    return start(skeleton, makeDef(TweenProperty::SkeletonAlpha, seconds, alpha));
}

Tween colorTo(const Ref<Image>& image, Color to, float seconds) {
    return start(image, makeDef(TweenProperty::ImageColor, seconds, to));
}

Tween colorTo(const Ref<SpriteRenderer>& sprite, Color to, float seconds) {
    return start(sprite, makeDef(TweenProperty::SpriteColor, seconds, to));
}

}  // namespace pimpo
