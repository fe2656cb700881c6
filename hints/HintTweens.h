#pragma once
// The tween building blocks Hint and HintArrow share. Durations are seconds of scaled game time,
// positions anchored positions in canvas units.
#include "platform/core/Math.h"
#include "platform/tween/Tweens.h"

namespace pimpo {

class UiRect;
class Image;

// Appends `tween`, or a gap as long as it would have lasted when its target is missing, so a
// hint keeps its length (and its readiness comes back on time) without its picture.
void appendTimed(TweenSequence& seq, Tween tween, float seconds);

// The image that shows a finger or pointer element, or nullptr.
Image* imageOf(const Ref<UiRect>& element);

// A finger that fades in at `rest`, taps twice towards rest + indent (out and back, each leg a
// quarter of `duration`) and fades out, each fade over `fadeSeconds`. Places the finger at `rest`
// first.
TweenSequence tapSequence(Scene& scene, const Ref<UiRect>& finger, Vec2 rest, Vec2 indent,
                          float duration, float fadeSeconds);

}  // namespace pimpo
