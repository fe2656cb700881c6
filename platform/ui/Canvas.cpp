#include "platform/ui/Canvas.h"

#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.name("Canvas")
        .field("camera", &Canvas::camera)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("sortingOrder", &Canvas::sortingOrder);
}

Vec2 Canvas::scaledSize(Vec2 reference, Screen screen) {
    const int height = screen.viewHeight();
    if (!(reference.x > 0) || !(reference.y > 0) || screen.width <= 0 || height <= 0)
        return reference;
    const float aspect = float(screen.width) / float(height);
    // Wider than the reference: its height fills the screen and the width grows. Narrower (4:3,
    // portrait): its width fills the screen and the height grows. Either way the whole reference
    // rectangle is on screen.
    if (aspect >= reference.x / reference.y) return {reference.y * aspect, reference.y};
    return {reference.x, reference.x / aspect};
}

bool Canvas::isRoot() const {
    for (Entity* p = entity().parent(); p != nullptr; p = p->parent()) {
        if (p->get<Canvas>()) return false;
    }
    return true;
}

Camera* Canvas::worldCamera() const {
    if (Camera* c = camera.get()) return c;
    auto all = scene().findAll<Camera>();
    return all.empty() ? nullptr : all.front();
}

Vec2 Canvas::size() const {
    const Screen* s = attached() ? scene().context().screen : nullptr;
    return scaledSize(referenceResolution, s ? *s : Screen{});
}

void Canvas::fitToCamera() {
    if (!isRoot()) return;
    Camera* cam = worldCamera();
    if (cam == nullptr) return;
    const float height = size().y;
    const float scale = height > 0 ? 2 * cam->orthographicSize / height : 1;
    const Vec3 c = cam->entity().worldPosition();
    Entity& e = entity();
    e.setWorldPosition({c.x, c.y, 0});
    e.setWorldRotation(Quat{});
    const Vec3 ps = e.parent() ? e.parent()->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    e.setLocalScale({div(scale, ps.x), div(scale, ps.y), div(1, ps.z)});
}

Vec2 Canvas::screenToLocal(Vec2 screenPoint, const Entity& element) const {
    Camera* cam = worldCamera();
    if (cam == nullptr) return {0, 0};
    return element.inverseTransformPoint(cam->screenToWorld(screenPoint)).xy();
}

namespace {

struct KeptPlace {
    Ref<UiRect> rect;
    Vec2 anchoredPosition;
};

// The elements below a root canvas (not the canvas itself: it follows its camera, not anchors).
void keepPlaces(const Entity& e, std::vector<KeptPlace>& out) {
    for (Entity* child : e.children()) {
        if (UiRect* r = child->get<UiRect>())
            out.push_back({Ref<UiRect>(r), r->anchoredPosition()});
        keepPlaces(*child, out);
    }
}

}  // namespace

void resizeScreen(Scene& scene, Screen& screen, Screen size) {
    if (size == screen) return;
    // Anchored positions are measured in parent sizes, which follow the screen: read them under
    // the old size and write them back under the new one.
    std::vector<Canvas*> roots;
    std::vector<KeptPlace> kept;
    for (Canvas* c : scene.findAll<Canvas>()) {
        if (!c->isRoot()) continue;
        roots.push_back(c);
        keepPlaces(c->entity(), kept);
    }
    screen = size;
    for (Canvas* c : roots) c->fitToCamera();
    for (const KeptPlace& k : kept) {
        if (UiRect* r = k.rect.get()) r->setAnchoredPosition(k.anchoredPosition);
    }
}

}  // namespace pimpo
