#pragma once
// Tween: a handle (index + generation) to one running tween of a TweenRunner. Cheap to copy; hold
// it across frames. Once the tween has finished, been killed or been dropped with the scene
// content, the handle is inert: every call on it does nothing. Valid while its Scene lives.
#include <cstdint>

namespace pimpo {

class TweenRunner;

// How a rotation tween goes from the entity's stored local Euler angles to the target angles
// (degrees, per axis). Every mode ends on the target angles exactly as given.
enum class RotateMode {
    // The shortest way: by the signed difference wrapped into (-180, 180]. 350 -> 10 goes up
    // through 360 (20 degrees).
    Fast,
    // From the stored angles as they are to the target as given, keeping whole turns: 0 -> 720
    // makes two full turns and the stored angle ends at 720.
    Beyond360,
    // From the stored angles wrapped into [0, 360) to the target as given, numerically:
    // 350 -> 10 goes down through 180 (340 degrees).
    Numeric,
};

class Tween {
public:
    Tween() = default;  // inert

    // Still to finish: playing, or waiting for its turn in a sequence.
    bool active() const;
    // Stops where it is; no end value is applied. In a sequence, the other items go on.
    void kill() const;
    // Jumps to the end value now (taking its start value first if it had not begun) and stops.
    void complete() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenRunner;
    friend class TweenSequence;
    Tween(TweenRunner* runner, uint32_t index, uint32_t generation)
        : runner_(runner), index_(index), generation_(generation) {}

    TweenRunner* runner_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace pimpo
