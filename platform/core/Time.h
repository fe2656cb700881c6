#pragma once

namespace pimpo {

// Game time of one scene. Seconds; "scaled" values follow timeScale (delayed calls, Routines and
// tweens run in scaled time).
struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // seconds of this frame
    double time = 0;              // scaled seconds since the engine started
    double unscaledTime = 0;
    float timeScale = 1;
    long frameCount = 0;
};

}  // namespace pimpo
