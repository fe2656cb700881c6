#pragma once
// Dot_moveleft: a slide-in with overshoot. `time_after_animate` seconds after its first frame the
// element moves to `Position` + (`rebondX`, `rebondY`) in `duration`, then settles on `Position` in
// `rebond_duration`. Anchored positions in canvas units; seconds of scaled game time.
#include "platform/core/Math.h"
#include "platform/core/Script.h"
#include "platform/tween/TweenSequence.h"

namespace pimpo {

class UiRect;

class Dot_moveleft : public Script {
public:
    float time_after_animate = 0;
    Vec2 Position;  // final anchored position
    float duration = 0;
    Ref<UiRect> rect;  // internal: the own UiRect
    float rebondX = 0;
    float rebondY = 0;
    float rebond_duration = 0;

    // Scheduled by the Script itself; a second call restarts the slide from where it is.
    void animate();

    static void describe(TypeBuilder<Dot_moveleft>& t);

private:
    void start() override;
    void update() override {}

    TweenSequence slide_;
};

}  // namespace pimpo
