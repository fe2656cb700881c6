#pragma once
// Camera: an orthographic camera looking down -z. World units, y up.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

struct Screen;
class Scene;

class Camera final : public Component {
public:
    float orthographicSize = 5;  // half the visible height, world units
    Color background{0.55f, 0.8f, 0.95f, 1};

    // Screen pixels (origin bottom-left, y up) to world units on the camera's plane, and back.
    // The camera shows the screen's view: the screen less what a banner keeps (Screen).
    Vec3 screenToWorld(Vec2 screenPoint) const;
    Vec2 worldToScreen(Vec3 worldPoint) const;
    Vec2 screenSize() const;  // the view's size in pixels
    float viewBottom() const;  // the view's lowest pixel row

    static void describe(TypeBuilder<Camera>& t);
};

// The main camera: the entity tagged "MainCamera" with an enabled Camera, else the first enabled
// camera on an active entity; nullptr when there is none.
Camera* mainCamera(const Scene& scene);

}  // namespace pimpo
