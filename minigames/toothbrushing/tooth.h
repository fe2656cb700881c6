#pragma once
// tooth: one pose of the toothbrush, played by Brush's pose operation. Positions are anchored
// positions in canvas units (x, y used), rotations Euler angles in degrees, durations seconds.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

struct tooth {
    int index = 0;  // a label for scene authors; no operation reads it
    float intervalTime = 0;
    float Fade = 1;  // target opacity of the brush image
    bool enableJumpAnchorPos = false;
    bool offPosition = false;  // without a jump: leave the position alone
    Vec3 jumpPosition;
    float jumpPower = 0;
    Vec3 position;
    Vec3 rotation;
    Vec2 scale;
    float durationDot = 0;

    static void describe(TypeBuilder<tooth>& t) {
        t.name("tooth")
            .field("index", &tooth::index)
            .field("intervalTime", &tooth::intervalTime)
            .field("Fade", &tooth::Fade)
            .field("enableJumpAnchorPos", &tooth::enableJumpAnchorPos)
            .field("offPosition", &tooth::offPosition)
            .field("jumpPosition", &tooth::jumpPosition)
            .field("jumpPower", &tooth::jumpPower)
            .field("position", &tooth::position)
            .field("rotation", &tooth::rotation)
            .field("scale", &tooth::scale)
            .field("durationDot", &tooth::durationDot);
    }
};

}  // namespace pimpo
