#pragma once
// AreaGeometry: a trigger area's shape in world units, and the exact overlap tests between them.
// Computed from the entity's placement every physics step; plain values, no ownership.
#include "platform/core/Math.h"

namespace pimpo {

class Entity;

// The 2D part of an entity's world placement: world = c0 * x + c1 * y + t for a local point.
// Rotations about z are exact; rotations about x or y (mirroring by 180 degrees) are projected
// onto the plane.
struct Affine2 {
    Vec2 c0{1, 0};
    Vec2 c1{0, 1};
    Vec2 t;
    Vec2 apply(Vec2 p) const { return c0 * p.x + c1 * p.y + t; }
    // Direction of the local x axis in the world, radians.
    float angle() const;
    static Affine2 of(const Entity& entity);
};

struct AreaGeometry {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;       // world units
    Vec2 axis{1, 0};   // box: unit direction of its local x axis
    Vec2 halfExtents;  // box: half width along `axis`, half height across it; circle: x is the
                       // radius

    // A box of `halfSize` around the local point `localCenter`, placed by `placement`.
    static AreaGeometry box(const Affine2& placement, Vec2 localCenter, Vec2 halfSize);
    // A circle of `radius` local units; a non-uniform scale takes its larger factor.
    static AreaGeometry circle(const Affine2& placement, Vec2 localCenter, float radius);

    float radius() const { return halfExtents.x; }
    float angle() const;  // box: radians
    // Half size of the axis-aligned bounding box.
    Vec2 boundsHalfSize() const;
    bool finite() const;
    friend bool operator==(const AreaGeometry&, const AreaGeometry&) = default;
};

// True when the two areas share a region of positive size; areas that only touch along an edge
// do not overlap. A point-sized area overlaps what strictly contains it.
bool overlaps(const AreaGeometry& a, const AreaGeometry& b);

}  // namespace pimpo
