/*
 * Builds the tap animation. tapSequence puts the finger in place, then appends a fade in, four
 * strokes and a fade out, passing each step through appendTimed so that a lost target leaves a gap
 * instead.
 */
#include "hints/HintTweens.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void appendTimed(TweenSequence& seq, Tween tween, float seconds) {
    if (tween.active())
        seq.append(tween);
    else
        seq.appendInterval(seconds);
}

Image* imageOf(const Ref<UiRect>& element) {
    UiRect* rect = element.get();
    return rect ? rect->entity().get<Image>() : nullptr;
}

TweenSequence tapSequence(Scene& scene, const Ref<UiRect>& finger, Vec2 rest, Vec2 indent,
                          float duration, float fadeSeconds) {
    if (UiRect* rect = finger.get()) rect->setAnchoredPosition(rest);
    const Ref<Image> image(imageOf(finger));
    const Vec2 out = rest + indent;
    // The fades come on top of `duration`: 2 s with 0.3 s fades gives 0.5 s strokes and 2.6 s in
    // all.
    const float stroke = duration * 0.25f;
    TweenSequence seq = sequence(scene);
    appendTimed(seq, fade(image, 1, fadeSeconds), fadeSeconds);
    for (Vec2 to : {out, rest, out, rest})
        appendTimed(seq, moveAnchored(finger, to, stroke), stroke);
    appendTimed(seq, fade(image, 0, fadeSeconds), fadeSeconds);
    return seq;
}

}  // namespace pimpo
