/*
 * Places boxes and circles in world space and tests them for overlap. Affine2::of() folds an
 * entity's chain of parents into one 2D transform, box() and circle() apply it to a local shape,
 * and overlaps() picks the test for the pair. The tests are strict: shapes that merely touch do
 * not overlap.
 */
#include "platform/physics/AreaGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"

namespace pimpo {

namespace {

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
Vec2 perp(Vec2 a) {
    return {-a.y, a.x};
}

bool circleCircle(const AreaGeometry& a, const AreaGeometry& b) {
    const Vec2 d = b.center - a.center;
    const float r = a.radius() + b.radius();
    // Squared lengths avoid a root. Radii 1 and 2 with centres 3 apart give 9 < 9, no overlap.
    return dot(d, d) < r * r;
}

bool boxCircle(const AreaGeometry& box, const AreaGeometry& circle) {
    const Vec2 d = circle.center - box.center;
    const Vec2 u = box.axis;
    const Vec2 v = perp(u);
    // The circle's centre in the box's own frame, where the box is axis-aligned.
    const float lx = dot(d, u);
    const float ly = dot(d, v);
    const float hx = box.halfExtents.x;
    const float hy = box.halfExtents.y;
    // Needed for a circle of radius 0: inside the box its distance is 0, and 0 < 0 would fail
    // below.
    if (std::fabs(lx) < hx && std::fabs(ly) < hy) return true;
    const float qx = std::clamp(lx, -hx, hx);
    const float qy = std::clamp(ly, -hy, hy);
    const float dx = lx - qx;
    const float dy = ly - qy;
    const float r = circle.radius();
    return dx * dx + dy * dy < r * r;
}

// Separating axes: the two axes of each box. Strict, so a point-sized box overlaps only a box
// that contains it.
bool boxBox(const AreaGeometry& a, const AreaGeometry& b) {
    const Vec2 d = b.center - a.center;
    const Vec2 ua = a.axis, va = perp(a.axis);
    const Vec2 ub = b.axis, vb = perp(b.axis);
    const Vec2 axes[4] = {ua, va, ub, vb};
    for (const Vec2& n : axes) {
        // Half the length of each box's shadow on `n`. Half widths 1 and 2 with centres 3 apart
        // leave 3 >= 3, so the boxes are separate.
        const float ra =
            a.halfExtents.x * std::fabs(dot(ua, n)) + a.halfExtents.y * std::fabs(dot(va, n));
        const float rb =
            b.halfExtents.x * std::fabs(dot(ub, n)) + b.halfExtents.y * std::fabs(dot(vb, n));
        if (std::fabs(dot(d, n)) >= ra + rb) return false;
    }
    return true;
}

}  // namespace

float Affine2::angle() const {
    return std::atan2(c0.y, c0.x);
}

Affine2 Affine2::of(const Entity& entity) {
    Affine2 m;
    // Goes from the entity up to the root, putting each parent's transform in front of what is
    // gathered so far.
    for (const Entity* e = &entity; e != nullptr; e = e->parent()) {
        const Vec3 s = e->localScale();
        const Vec3 r = e->localEuler();
        Vec2 l0{s.x, 0};
        Vec2 l1{0, s.y};
        if (r.x == 0 && r.y == 0) {
            if (r.z != 0) {
                const float c = std::cos(r.z * kDegToRad);
                const float sn = std::sin(r.z * kDegToRad);
                l0 = {c * s.x, sn * s.x};
                l1 = {-sn * s.y, c * s.y};
            }
        } else {
            const Quat q = Quat::fromEuler(r);
            // A tilt about x or y is projected by dropping z: 60 degrees about y leaves the x axis
            // half as long.
            l0 = q.rotate({s.x, 0, 0}).xy();
            l1 = q.rotate({0, s.y, 0}).xy();
        }
        const Vec2 p = e->localPosition().xy();
        // The parent's scale and rotation act on the child's offset before its own position is
        // added: a child at x = 3 under a parent at 5 with scale 2 lands at 11.
        m = Affine2{l0 * m.c0.x + l1 * m.c0.y, l0 * m.c1.x + l1 * m.c1.y,
                    l0 * m.t.x + l1 * m.t.y + p};
    }
    return m;
}

AreaGeometry AreaGeometry::box(const Affine2& placement, Vec2 localCenter, Vec2 halfSize) {
    AreaGeometry g;
    g.kind = Kind::Box;
    g.center = placement.apply(localCenter);
    const float l0 = placement.c0.length();
    const float l1 = placement.c1.length();
    if (l0 > 0) {
        g.axis = placement.c0 * (1 / l0);
    } else if (l1 > 0) {
        // With the x scale at zero, the direction comes from the y column turned back a quarter:
        // (0, 1) gives (1, 0). If both are zero, the default axis stays.
        g.axis = Vec2{placement.c1.y, -placement.c1.x} * (1 / l1);
    }
    // Absolute values keep the extents non-negative, which the clamp in boxCircle() relies on.
    g.halfExtents = {std::fabs(halfSize.x) * l0, std::fabs(halfSize.y) * l1};
    return g;
}

AreaGeometry AreaGeometry::circle(const Affine2& placement, Vec2 localCenter, float radius) {
    AreaGeometry g;
    g.kind = Kind::Circle;
    g.center = placement.apply(localCenter);
    // An uneven scale still gives a circle, sized by the larger one: radius 1 under scales 2 and 3
    // becomes 3.
    g.halfExtents = {std::fabs(radius) * std::max(placement.c0.length(), placement.c1.length()), 0};
    return g;
}

float AreaGeometry::angle() const {
    return std::atan2(axis.y, axis.x);
}

Vec2 AreaGeometry::boundsHalfSize() const {
    if (kind == Kind::Circle) return {radius(), radius()};
    const Vec2 v = perp(axis);
    // Sums what both box axes contribute to x and to y: half extents (2, 1) turned by 90 degrees
    // give (1, 2).
    return {halfExtents.x * std::fabs(axis.x) + halfExtents.y * std::fabs(v.x),
            halfExtents.x * std::fabs(axis.y) + halfExtents.y * std::fabs(v.y)};
}

bool AreaGeometry::finite() const {
    // NaN makes comparisons false, so boxBox() would find no separating axis for it; check shapes
    // here before testing overlap.
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(halfExtents.x) &&
           std::isfinite(halfExtents.y) && std::isfinite(axis.x) && std::isfinite(axis.y);
}

bool overlaps(const AreaGeometry& a, const AreaGeometry& b) {
    using K = AreaGeometry::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) return circleCircle(a, b);
    if (a.kind == K::Box && b.kind == K::Box) return boxBox(a, b);
    // boxCircle() expects the box first, so a mixed pair is swapped when needed.
    return a.kind == K::Box ? boxCircle(a, b) : boxCircle(b, a);
}

}  // namespace pimpo
