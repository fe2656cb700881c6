#pragma once
// Canvas: the root of an interface tree, drawn through its camera. Its rectangle is the reference
// resolution grown to the screen's aspect: on a screen wider than the reference the height is
// matched and the width grows, on a narrower one (4:3, portrait) the width is matched and the
// height grows, so the reference rectangle is always whole on screen. Its entity is placed so that
// the rectangle fills the camera's view (docs/coordinates.md).
#include "platform/core/Context.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class Camera;
class Scene;

class Canvas final : public Component {
public:
    Ref<Camera> camera;                    // none: the first Camera of the scene
    Vec2 referenceResolution{1920, 1080};  // canvas units
    int sortingOrder = 0;

    bool isRoot() const;  // no canvas above it
    Vec2 size() const;    // canvas units: scaledSize(referenceResolution, the Context's screen)
    // The rectangle of a root canvas with `reference` units on `screen`'s view (canvas units). A
    // view without size gives the reference itself.
    static Vec2 scaledSize(Vec2 reference, Screen screen);
    Camera* worldCamera() const;
    // Places the canvas in front of its camera; run when enabled and when the screen changes.
    void fitToCamera();
    // Screen pixels -> a point in `element`'s local coordinates, through this canvas's camera.
    Vec2 screenToLocal(Vec2 screenPoint, const Entity& element) const;

    static void describe(TypeBuilder<Canvas>& t);

private:
    void onEnable() override { fitToCamera(); }
};

// Sets `screen` — the one the scene's Context points to — to `size` and refits every root canvas:
// each is placed in front of its camera again, and the interface elements under it (inactive ones
// too) keep their anchored positions, so an element anchored to a corner stays in that corner and
// one in the middle stays in the middle. Call between frames; the desktop runner does when the
// window's size changes.
void resizeScreen(Scene& scene, Screen& screen, Screen size);

}  // namespace pimpo
