#pragma once
// Sliceable: makes its entity's picture cuttable. A cut along a line splits the outline (the
// UiRect's rectangle, or the convex hull of `outline`) into two convex pieces; each piece becomes
// a new entity beside the object (same parent, placement and tag) with a SlicePiece showing its
// part of the Image's picture, a dynamic RigidBody of the piece's polygon with the object's
// velocity and gravity scale plus a push of `pushApart` away from the cut, and a trigger
// CircleTrigger. The object itself is
// removed. Result handlers then hear which pieces were made; the pieces are not cut again.
//
// Units: local units of the entity for `outline`, world units per second for `pushApart`,
// seconds of scaled game time for `pieceLifetime` (0: pieces stay until removed otherwise).
#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/slicing/SliceGeometry.h"

namespace pimpo {

struct SliceResult {
    EntityRef object;               // the entity that was cut (being removed)
    std::vector<EntityRef> pieces;  // in place of it, each with a RigidBody
};

class Sliceable final : public Component {
public:
    std::vector<Vec2> outline;  // empty: the UiRect's rectangle
    float pushApart = 0.5f;
    float pieceLifetime = 4;

    using ResultHandler = std::function<void(const SliceResult&)>;
    // Heard after every cut of this object, in the order added.
    void addResultHandler(ResultHandler handler) { handlers_.push_back(std::move(handler)); }

    // The outline in local units, with texture coordinates; empty when there is nothing to cut.
    SlicePolygon localOutline() const;
    // Cuts along the line through two world points. False (nothing happens) when the line misses
    // the outline, the object was already cut or it is not active.
    bool cut(Vec3 worldA, Vec3 worldB);
    // The last cut's result (empty before any).
    const SliceResult& lastResult() const { return last_; }

    static void describe(TypeBuilder<Sliceable>& t);

private:
    std::vector<ResultHandler> handlers_;
    SliceResult last_;
    bool cut_ = false;
};

}  // namespace pimpo
