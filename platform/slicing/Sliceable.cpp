/*
 * Splits an entity's outline along a line and replaces the entity with two moving pieces. The
 * world points of the cut are taken into local space, where the outline is split; each half then
 * becomes an entity with its own look, body and trigger. The original is handed to the scene for
 * destruction only after both pieces have copied from it, and the result handlers run last.
 */
#include "platform/slicing/Sliceable.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/physics/RigidBody.h"
#include "platform/slicing/SlicePiece.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void Sliceable::describe(TypeBuilder<Sliceable>& t) {
    t.name("Sliceable")
        .field("outline", &Sliceable::outline)
        .field("pushApart", &Sliceable::pushApart)
        .field("pieceLifetime", &Sliceable::pieceLifetime);
}

SlicePolygon Sliceable::localOutline() const {
    const UiRect* r = entity().get<UiRect>();
    // Without a UiRect the picture is taken as a unit square centred on the origin.
    const Vec2 min = r ? r->rectMin() : Vec2{-0.5f, -0.5f};
    const Vec2 size = r ? r->size() : Vec2{1, 1};
    if (outline.empty()) {
        if (!(size.x > 0 && size.y > 0)) return {};
        return rectanglePolygon(min, size);
    }
    return hullPolygon(outline, min, size);
}

bool Sliceable::cut(Vec3 worldA, Vec3 worldB) {
    Entity& e = entity();
    if (cut_ || !isActiveAndEnabled() || e.removalPending()) return false;
    const SlicePolygon whole = localOutline();
    const Vec2 a = e.inverseTransformPoint(worldA).xy(), b = e.inverseTransformPoint(worldB).xy();
    auto pieces = splitPolygon(whole, a, b);
    if (!pieces) return false;
    // Set only once the split has succeeded, so a line that misses leaves the object cuttable, and
    // before the handlers run, so a cut started from one of them is refused.
    cut_ = true;

    Scene& scene = e.scene();
    const Image* image = e.get<Image>();
    const RigidBody* body = e.get<RigidBody>();
    // Away from the cut, in world space: the cut line's normal, left piece to the left.
    const Vec3 wa = e.transformPoint({a.x, a.y, 0}), wb = e.transformPoint({b.x, b.y, 0});
    // The cut direction turned a quarter to the left: (1, 0) becomes (0, 1). With zero length it
    // stays zero and the pieces get no push.
    Vec2 normal{-(wb.y - wa.y), wb.x - wa.x};
    if (const float len = normal.length(); len > 0) normal = normal * (1 / len);

    SliceResult result;
    result.object = EntityRef(&e);
    Entity* parent = e.parent();
    int place = e.siblingIndex();
    for (size_t i = 0; i < 2; ++i) {
        SlicePolygon& poly = (*pieces)[i];
        const Vec2 centre = polygonCentroid(poly);
        // Makes the centroid the piece's origin; placing the entity at that same point below
        // leaves the picture where it was.
        for (SliceVertex& v : poly) v.position = v.position - centre;
        Entity* p = scene.createEntity(e.name() + " piece " + std::to_string(i + 1), parent);
        p->setTag(e.tag());
        // The pieces follow the object among its siblings: from index 3 they go to 4 and 5.
        p->setSiblingIndex(++place);
        p->setLocalEuler(e.localEuler());
        p->setLocalScale(e.localScale());
        p->setWorldPosition(e.transformPoint({centre.x, centre.y, 0}));
        auto* look = scene.addComponent<SlicePiece>(*p);
        if (image) {
            look->sprite = image->sprite;
            look->color = image->color;
        }
        // The area and the corners are taken before the polygon is moved into the look component.
        const float area = std::fabs(polygonArea(poly));
        std::vector<Vec2> corners;
        for (const SliceVertex& v : poly) corners.push_back(v.position);
        look->polygon = std::move(poly);
        auto* rb = scene.addComponent<RigidBody>(*p);
        rb->setPolygonShape(std::move(corners));
        const float away = i == 0 ? pushApart : -pushApart;
        // Both pieces inherit the object's velocity and are pushed in opposite directions, so the
        // default 0.5 parts them at 1 unit per second.
        rb->setVelocity((body ? body->velocity() : Vec2{}) + normal * away);
        if (body) {
            rb->gravityScale = body->gravityScale;
            rb->setAngularVelocity(body->angularVelocity());
        }
        auto* area_ = scene.addComponent<CircleTrigger>(*p);
        // The radius of a circle of the piece's area, shrunk to 80 percent: area 1 gives about
        // 0.45.
        area_->radius = std::sqrt(area / 3.14159265f) * 0.8f;
        if (pieceLifetime > 0) scene.destroy(p, pieceLifetime);
        result.pieces.push_back(EntityRef(p));
    }
    scene.destroy(&e);
    // Stored before the handlers run, so lastResult() already shows this cut to them.
    last_ = result;
    // Indexing and rereading the size keep the loop valid when a handler adds another, which is
    // then called as well.
    for (size_t i = 0; i < handlers_.size(); ++i) {
        ResultHandler h = handlers_[i];  // a copy: a handler may add more
        h(last_);
    }
    return true;
}

}  // namespace pimpo
