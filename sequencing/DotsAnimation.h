#pragma once
// DotsAnimation: a pulsing sprite (the dots of the line-drawing game). While `play` is set it
// pulses back to back: out to `scale` with `color` (with `useColor`) or alpha `fade`, then to
// `endScale` with `endColor` or `endFade`, each half of `duration`. Setting `end` stops the pulses
// and brings the start scale and colour back in 0.3 s; `play` set again clears `end`.
//
// One pulse or one return at a time: starting either retires the other, so the two never fight
// over the scale and the tween list stays flat however long the flags stay set. Scale tweens set
// z to 0. Units: scale factors, alpha 0..1, seconds of scaled game time.
#include "platform/core/Math.h"
#include "platform/core/Script.h"
#include "platform/tween/TweenSequence.h"

namespace pimpo {

class SpriteRenderer;

class DotsAnimation : public Script {
public:
    Vec2 scale;
    float fade = 1;
    bool useColor = false;
    Color color;
    Vec2 endScale;
    float endFade = 1;
    Color endColor;
    float duration = 0;
    bool play = false;  // set by other Scripts and the scene
    bool end = false;   // set by other Scripts and the scene

    Ref<SpriteRenderer> renderer;  // internal: the own sprite renderer
    float startFade = 1;           // internal
    Vec2 startScale;               // internal
    Color startColor;              // internal
    bool check = true;             // internal: no pulse is running

    static void describe(TypeBuilder<DotsAnimation>& t);

private:
    void start() override;
    void update() override;
    void pulse();
    void returnToStart();

    TweenSequence pulse_;
    TweenSequence return_;
};

}  // namespace pimpo
