/*
 * Builds the world box of a rectangular area; a size with just one zero side is kept as it is, a
 * box without thickness.
 */
#include "platform/physics/BoxTrigger.h"

namespace pimpo {

void BoxTrigger::describe(TypeBuilder<BoxTrigger>& t) {
    t.name("BoxTrigger").field("size", &BoxTrigger::size);
    describeCommon(t);
}

AreaGeometry BoxTrigger::geometry(const Affine2& placement) const {
    Vec2 s = size;
    Vec2 center = offset;
    if (s.x == 0 && s.y == 0) {
        Vec2 rectCenter;
        if (rectOf(s, rectCenter)) center = center + rectCenter;
    }
    return AreaGeometry::box(placement, center, s * 0.5f);
}

}  // namespace pimpo
