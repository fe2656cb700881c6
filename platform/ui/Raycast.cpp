/*
 * Finds the interface elements under a screen point, and the reverse, the screen point of an
 * element. A query first gathers the root canvases and sorts them, then walks each canvas's tree
 * with the point already converted to world space by that canvas's camera. Hits are collected in
 * drawing order and turned round per canvas, so the front of the result is the topmost element.
 */
#include "platform/ui/Raycast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

template <class T>
const T* enabledOn(const Entity& e) {
    for (Component* c : e.components()) {
        if (auto* t = dynamic_cast<const T*>(c); t && t->enabled()) return t;
    }
    return nullptr;
}

// `world` is the screen point through the canvas's camera, so the test is Canvas::screenToLocal
// without looking the camera up again for every element.
bool insideRect(const Entity& e, Vec3 world) {
    const UiRect* rect = e.get<UiRect>();
    if (rect == nullptr) return false;
    const Vec3 s = e.lossyScale();
    if (std::abs(s.x) < 1e-6f || std::abs(s.y) < 1e-6f) return false;  // degenerate: nothing to hit
    return rect->containsLocal(e.inverseTransformPoint(world).xy());
}

// Pre-order: parents before children, siblings in order, so later entries are drawn on top.
void collectHits(const Entity& e, Vec3 world, std::vector<Entity*>& out) {
    if (!e.activeInHierarchy()) return;
    // A group that lets rays through removes its own entity as well as everything below it, so
    // this comes before the image test.
    if (const CanvasGroup* g = enabledOn<CanvasGroup>(e); g && !g->blocksRaycasts) return;
    const Image* image = e.get<Image>();
    if (image && image->receivesPointer() && insideRect(e, world))
        out.push_back(const_cast<Entity*>(&e));
    // The entity's own image has been tested by now; the mask only decides about the children. A
    // mask without a UiRect counts as missed, so its children are never hit.
    if (enabledOn<Mask>(e) && !insideRect(e, world)) return;
    for (const Entity* child : e.children()) collectHits(*child, world, out);
}

void collectRootCanvases(const Entity& e, std::vector<const Canvas*>& out) {
    if (!e.activeInHierarchy()) return;
    // The first canvas on a branch ends the descent even when it is disabled or has no camera, so
    // a canvas nested in it is not raycast on its own either.
    if (const Canvas* c = e.get<Canvas>()) {
        if (c->enabled() && c->worldCamera() != nullptr) out.push_back(c);
        return;  // canvases below it are drawn as part of it
    }
    for (const Entity* child : e.children()) collectRootCanvases(*child, out);
}

}  // namespace

std::vector<Entity*> raycastAll(const Scene& scene, Vec2 screenPoint) {
    std::vector<const Canvas*> canvases;
    for (const Entity* root : scene.roots()) collectRootCanvases(*root, canvases);
    // The sort must be stable: with orders 0, 5, 5 the reverse loop below visits the later 5, then
    // the earlier 5, then 0, so ties go to the later canvas in the scene.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Entity*> hits;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const size_t first = hits.size();
        collectHits((*it)->entity(), (*it)->worldCamera()->screenToWorld(screenPoint), hits);
        // Reverses only this canvas's part. With A, B already found and C, D just appended, the
        // result is A, B, D, C, and hits of higher canvases stay in front.
        std::reverse(hits.begin() + std::ptrdiff_t(first), hits.end());
    }
    return hits;
}

Entity* raycastElement(const Scene& scene, Vec2 screenPoint) {
    const std::vector<Entity*> hits = raycastAll(scene, screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

Canvas* rootCanvasOf(const Entity& entity) {
    Canvas* root = nullptr;
    // Climbs to the very top instead of stopping at the first canvas, so the last one found is the
    // outermost.
    for (const Entity* e = &entity; e != nullptr; e = e->parent()) {
        if (auto* c = e->get<Canvas>()) root = c;
    }
    return root;
}

std::optional<Vec2> elementScreenCentre(const Entity& entity) {
    const Canvas* canvas = rootCanvasOf(entity);
    const Camera* camera = nullptr;
    if (canvas != nullptr) {
        camera = canvas->worldCamera();
    } else {
        // Outside any canvas the first camera found in the scene is used.
        auto cameras = entity.scene().findAll<Camera>();
        camera = cameras.empty() ? nullptr : cameras.front();
    }
    if (camera == nullptr) return std::nullopt;
    Vec3 local{0, 0, 0};
    if (const UiRect* rect = entity.get<UiRect>()) {
        // The local origin is the pivot, not the centre: a 100 by 100 rectangle with pivot 0,0 has
        // its centre at 50,50.
        const Vec2 c = rect->rectMin() + rect->size() * 0.5f;
        local = {c.x, c.y, 0};
    }
    return camera->worldToScreen(entity.transformPoint(local));
}

}  // namespace pimpo
