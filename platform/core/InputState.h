#pragma once
// The pointer and key state of the current frame, filled by the front end (desktop runner or
// simulator) before the frame runs. Screen pixels, origin bottom-left, y up.
#include "platform/core/Math.h"

namespace pimpo {

struct InputState {
    Vec2 pointerPosition;
    Vec2 pointerDelta;             // movement since the previous frame
    bool pointerHeld = false;      // button or touch down
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame
    bool keyRDown = false;         // the R key went down this frame
};

}  // namespace pimpo
