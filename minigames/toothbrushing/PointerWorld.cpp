/*
 * Converts the pointer's screen position to a flat world point with the main camera, or gives
 * nullopt when the camera or the input is missing.
 */
#include "minigames/toothbrushing/PointerWorld.h"

#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/ui/Camera.h"

namespace pimpo {

std::optional<Vec3> pointerWorldPoint(Scene& scene) {
    const Camera* camera = mainCamera(scene);
    if (camera == nullptr || scene.context().input == nullptr) return std::nullopt;
    Vec3 p = camera->screenToWorld(scene.context().input->pointerPosition);
    p.z = 0;
    return p;
}

}  // namespace pimpo
