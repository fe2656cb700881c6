#pragma once
// The pointer's world point through the main camera (the camera tagged "MainCamera", else the
// first enabled one), at depth 0; nothing without a camera. Shared by the cursors that follow the
// finger in world space.
#include <optional>

#include "platform/core/Math.h"

namespace pimpo {

class Scene;

std::optional<Vec3> pointerWorldPoint(Scene& scene);

}  // namespace pimpo
