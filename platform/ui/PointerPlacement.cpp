/*
 * Takes a screen point into canvas space and from there to world space.
 */
#include "platform/ui/PointerPlacement.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace pimpo {

Vec3 pointerPlacement(const Canvas& dragCanvas, Vec2 screenPoint, float indentY) {
    const Entity& canvas = dragCanvas.entity();
    const Vec2 local = dragCanvas.screenToLocal(screenPoint, canvas);
    // The indent is added before the transform, so the canvas's scale applies to it.
    Vec3 world = canvas.transformPoint({local.x, local.y + indentY, 0});
    world.z = 0;
    return world;
}

}  // namespace pimpo
