/*
 * Converts between screen pixels and world units for an orthographic view, and picks the scene's
 * main camera. Both conversions scale around the centre of the view and use the same size, bottom
 * row and camera position, so a change to one must be mirrored in the other.
 */
#include "platform/ui/Camera.h"

#include "platform/core/Scene.h"

namespace pimpo {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.name("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("background", &Camera::background);
}

Vec2 Camera::screenSize() const {
    // A detached camera has no scene to ask, so it falls back to a fixed size.
    const Screen* s = attached() ? scene().context().screen : nullptr;
    return s ? Vec2{float(s->width), float(s->viewHeight())} : Vec2{1280, 720};
}

float Camera::viewBottom() const {
    const Screen* s = attached() ? scene().context().screen : nullptr;
    return s ? float(s->keptBottom) : 0;
}

Vec3 Camera::screenToWorld(Vec2 p) const {
    const Vec2 ss = screenSize();
    // With orthographicSize 5 and a view 720 pixels high this is 10 / 720, so 72 pixels make one
    // unit.
    const float unitsPerPixel = ss.y > 0 ? 2 * orthographicSize / ss.y : 0;
    const Vec3 c = entity().worldPosition();
    const float y = p.y - viewBottom();
    return {c.x + (p.x - ss.x / 2) * unitsPerPixel, c.y + (y - ss.y / 2) * unitsPerPixel, 0};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
    const Vec2 ss = screenSize();
    const float pixelsPerUnit = orthographicSize > 0 ? ss.y / (2 * orthographicSize) : 0;
    const Vec3 c = entity().worldPosition();
    return {ss.x / 2 + (w.x - c.x) * pixelsPerUnit,
            viewBottom() + ss.y / 2 + (w.y - c.y) * pixelsPerUnit};
}

Camera* mainCamera(const Scene& scene) {
    if (Entity* e = scene.findWithTag("MainCamera")) {
        if (auto* c = e->get<Camera>(); c && c->isActiveAndEnabled()) return c;
    }
    // Also reached when the tagged entity has no usable camera.
    for (Camera* c : scene.findAll<Camera>()) {
        if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

}  // namespace pimpo
