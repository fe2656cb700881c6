/*
 * Registers the line's fields for reflection, edits single points and turns local points into
 * world points for drawing.
 */
#include "platform/media/LineRenderer.h"

#include "platform/core/Entity.h"

namespace pimpo {

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    t.name("LineRenderer")
        .field("points", &LineRenderer::points)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("loop", &LineRenderer::loop)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("sortingOrder", &LineRenderer::sortingOrder);
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0) return;
    // Setting index 5 in a list of 2 makes it 6 long; entries 2 to 4 are default points until set.
    if (size_t(index) >= points.size()) points.resize(size_t(index) + 1);
    points[size_t(index)] = p;
}

std::vector<Vec3> LineRenderer::worldPoints() const {
    // Without an entity there is no transform to apply, so the points come back as they are.
    if (useWorldSpace || !attached()) return points;
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Vec3& p : points) out.push_back(entity().transformPoint(p));
    return out;
}

}  // namespace pimpo
