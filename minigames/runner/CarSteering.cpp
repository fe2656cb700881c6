/*
 * Moves the car sideways under a held pointer. While input is allowed, update turns the pointer
 * into the canvas's local space, swaps in the car's own y, goes back to world space to place the
 * car, and then limits the anchored x; the first such move also runs onSteer.
 */
#include "minigames/runner/CarSteering.h"

#include <algorithm>

#include "platform/core/Context.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void CarSteering::describe(TypeBuilder<CarSteering>& t) {
    t.name("CarSteering")
        .field("canvasDrag", &CarSteering::canvasDrag)
        .field("minX", &CarSteering::minX)
        .field("maxX", &CarSteering::maxX)
        .field("onSteer", &CarSteering::onSteer)
        .internal("steered", &CarSteering::steered);
}

void CarSteering::update() {
    const InputState& input = *context().input;
    const Canvas* canvas = canvasDrag.get();
    UiRect* r = entity().get<UiRect>();
    if (!input.pointerHeld || canvas == nullptr || r == nullptr) return;
    if (currentPointerEventSystem(scene()) == nullptr) return;
    const Entity& ce = canvas->entity();
    const Vec2 local = canvas->screenToLocal(input.pointerPosition, ce);
    const Vec3 here = ce.inverseTransformPoint(entity().worldPosition());
    Vec3 world = ce.transformPoint({local.x, here.y, 0});
    world.z = entity().worldPosition().z;
    entity().setWorldPosition(world);
    Vec2 at = r->anchoredPosition();
    // The limit applies to the anchored x, so it comes after the world move. The inner max keeps
    // the upper bound from dropping below the lower one, which std::clamp does not allow: with
    // minX 50 and maxX 0, x stays at 50.
    at.x = std::clamp(at.x, minX, std::max(minX, maxX));
    r->setAnchoredPosition(at);
    if (!steered) {
        steered = true;
        onSteer.invoke();
    }
}

}  // namespace pimpo
