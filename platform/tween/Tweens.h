#pragma once
// Factory functions of the tweening library (docs/tweens.md). Each starts a standalone tween at
// once and returns its handle; put it into a TweenSequence in the same frame to play it only as
// part of that sequence. Durations are seconds of scaled game time (0 completes at the first
// update). Every tween uses the one ease of Ease.h; there is no ease to choose.
//
// Targets are taken as handles (a T* converts): an empty or gone target gives an inert Tween, and
// a target that goes away mid-way ends its tween quietly. A tween takes its start value when it
// begins, not when it is built. Call these from Scripts or from completion callbacks.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"  // Ref<T>(T*), so a T* converts
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"

namespace pimpo {

class TweenRunner;
class UiRect;
class Image;
class Text;
class CanvasGroup;
class SpriteRenderer;
class SkeletalAnimation;

// The scene's runner; one is added to the scene if it has none yet.
TweenRunner& tweens(Scene& scene);
// An empty sequence of the scene's runner, playing from now.
TweenSequence sequence(Scene& scene);

// Anchored position of an interface element, canvas units. The parent's layout is read when the
// tween begins; the end value is placed through the rectangle, so it is exact even if the layout
// changed on the way.
Tween moveAnchored(const Ref<UiRect>& rect, Vec2 to, float seconds);
// The same with `jumps` arches on the way: the eased straight path plus a vertical offset of
// power * |sin| per jump (power in canvas units), never snapped to whole units.
Tween jumpAnchored(const Ref<UiRect>& rect, Vec2 to, float power, int jumps, float seconds);
// Size delta of an interface element, canvas units.
Tween sizeTo(const Ref<UiRect>& rect, Vec2 to, float seconds);

// World position (world units) and local position (the parent's units) of an entity.
Tween move(const EntityRef& entity, Vec3 to, float seconds);
Tween moveLocal(const EntityRef& entity, Vec3 to, float seconds);
// Local Euler angles in degrees; see RotateMode for how the way is chosen.
Tween rotate(const EntityRef& entity, Vec3 to, float seconds, RotateMode mode);
// Local scale, factors.
Tween scaleTo(const EntityRef& entity, Vec3 to, float seconds);
// Punch of the local scale: `vibrato` oscillations of size `punch` over the duration, decaying
// back to the start value. Elasticity 0..1: how far each swing goes past the start the other way.
Tween punchScale(const EntityRef& entity, Vec3 punch, int vibrato, float elasticity, float seconds);
// Shake of the local scale: `vibrato` random kicks of up to `strength` per axis, shrinking back
// to the start value. Randomness 0..180 degrees: how far each kick may turn from the opposite of
// the last one. Drawn from the scene's Random, so a seeded run repeats.
Tween shakeScale(const EntityRef& entity, Vec3 strength, int vibrato, float randomness,
                 float seconds);

// Alpha, 0..1: `color.a` of an Image, a Text or a SpriteRenderer, `alpha` of a CanvasGroup.
Tween fade(const Ref<Image>& image, float alpha, float seconds);
Tween fade(const Ref<Text>& text, float alpha, float seconds);
Tween fade(const Ref<CanvasGroup>& group, float alpha, float seconds);
Tween fade(const Ref<SpriteRenderer>& sprite, float alpha, float seconds);
Tween fade(const Ref<SkeletalAnimation>& skeleton, float alpha, float seconds);
// Colour, alpha included.
Tween colorTo(const Ref<Image>& image, Color to, float seconds);
Tween colorTo(const Ref<SpriteRenderer>& sprite, Color to, float seconds);

}  // namespace pimpo
