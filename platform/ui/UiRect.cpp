/*
 * Computes an element's rectangle from its anchors, pivot and its parent's size, on demand and
 * without caching. Sizes resolve up the parent chain until a root canvas or a parent without a
 * UiRect ends it. Positions are stored on the entity, so one set before attachment waits in a
 * pending field until onAttach() applies it.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace pimpo {

void UiRect::describe(TypeBuilder<UiRect>& t) {
    t.name("UiRect")
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("sizeDelta", &UiRect::sizeDelta)
        .property("anchoredPosition", &UiRect::anchoredPosition, &UiRect::setAnchoredPosition);
}

void UiRect::onAttach() {
    if (hasPendingPosition_) {
        hasPendingPosition_ = false;
        setAnchoredPosition(pendingPosition_);
    }
}

Vec2 UiRect::parentSize() const {
    Entity* p = entity().parent();
    if (p == nullptr) return {0, 0};
    if (auto* r = p->get<UiRect>()) return r->size();
    return {0, 0};
}

Vec2 UiRect::size() const {
    if (!attached()) return sizeDelta;
    if (auto* canvas = entity().get<Canvas>(); canvas && canvas->isRoot()) return canvas->size();
    const Vec2 ps = parentSize();
    // With a parent 200 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 180; equal
    // anchors leave sizeDelta alone as the size.
    return (anchorMax - anchorMin) * ps + sizeDelta;
}

Vec2 UiRect::anchorReference() const {
    Entity* p = entity().parent();
    const UiRect* pr = p ? p->get<UiRect>() : nullptr;
    if (pr == nullptr) return {0, 0};
    const Vec2 ps = pr->size();
    const Vec2 parentMin = ps * Vec2{-pr->pivot.x, -pr->pivot.y};
    // The pivot picks the point between the anchors: with x anchors 0 and 0.5 and pivot 0.5, a is
    // 0.25, which in a centred parent 200 wide gives -100 + 50 = -50.
    const Vec2 a{lerp(anchorMin.x, anchorMax.x, pivot.x), lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return parentMin + a * ps;
}

Vec2 UiRect::anchoredPosition() const {
    if (!attached() || hasPendingPosition_) return pendingPosition_;
    return entity().localPosition().xy() - anchorReference();
}

void UiRect::setAnchoredPosition(Vec2 p) {
    if (!attached()) {
        pendingPosition_ = p;
        hasPendingPosition_ = true;
        return;
    }
    const Vec2 local = anchorReference() + p;
    const Vec3 old = entity().localPosition();
    // Depth is kept, since anchoring only concerns x and y.
    entity().setLocalPosition({local.x, local.y, old.z});
}

bool UiRect::containsLocal(Vec2 q) const {
    const Vec2 s = size();
    const Vec2 m = rectMin();
    return q.x >= m.x && q.y >= m.y && q.x <= m.x + s.x && q.y <= m.y + s.y;
}

}  // namespace pimpo
