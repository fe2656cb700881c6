#pragma once
// DotsAnimation: a pulsing sprite (the dots of the line-drawing game). While `play` is set it
// pulses back to back: out to `scale` with `color` (with `useColor`) or alpha `fade`, then to
// `endScale` with `endColor` or `endFade`, each half of `duration`. Setting `end` stops the pulses
// and brings the start scale and colour back in 0.3 s; `play` set again clears `end`.
//
// The pulse and the return never fight over the scale and colour: a pulse retires a running
// return, and `end` retires the pulse's tweens. The pulse keeps its timeline, though: `check` comes
// back only when the pulse would have ended, so until then `end` clears a `play` set again. One
// return at a time is kept, so the tween list stays flat however long `end` stays set. Scale
// tweens set z to 0. Units: scale factors, alpha 0..1, seconds of scaled game time.
#include <array>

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
    EntityRef transform;           // internal: the own entity, whose local scale pulses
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

    std::array<Tween, 4> pulseTweens_;  // the pulse's scale and colour items, retired by `end`
    TweenSequence return_;
};

}  // namespace pimpo
