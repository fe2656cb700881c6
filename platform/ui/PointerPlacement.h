#pragma once
// The pointer placement step shared by everything that follows the finger (docs/coordinates.md).
#include "platform/core/Math.h"

namespace pimpo {

class Canvas;

// The world point (z = 0) of `screenPoint` (pixels) on `dragCanvas`, raised by `indentY` canvas
// units, so a dragged thing can sit above the finger instead of under it. The screen point goes
// to the canvas's local space through the canvas's camera; without a camera it lands on the
// canvas's origin.
Vec3 pointerPlacement(const Canvas& dragCanvas, Vec2 screenPoint, float indentY);

}  // namespace pimpo
