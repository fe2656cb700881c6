/*
 * Builds the world circle of a round area; without a radius, a 100 by 40 rect gives radius 20
 * around the rect's centre plus `offset`.
 */
#include "platform/physics/CircleTrigger.h"

#include <algorithm>

namespace pimpo {

void CircleTrigger::describe(TypeBuilder<CircleTrigger>& t) {
    t.name("CircleTrigger").field("radius", &CircleTrigger::radius);
    describeCommon(t);
}

AreaGeometry CircleTrigger::geometry(const Affine2& placement) const {
    float r = radius;
    Vec2 center = offset;
    if (r == 0) {
        Vec2 size, rectCenter;
        if (rectOf(size, rectCenter)) {
            r = std::min(size.x, size.y) * 0.5f;
            center = center + rectCenter;
        }
    }
    return AreaGeometry::circle(placement, center, r);
}

}  // namespace pimpo
