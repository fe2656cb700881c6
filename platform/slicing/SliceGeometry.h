#pragma once
// The geometry of cutting a picture: convex polygons whose vertices carry texture coordinates,
// split by a straight line. Positions are in the sliced entity's local units; texture coordinates
// are 0..1 across the picture, v downwards as textures are stored.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace pimpo {

struct SliceVertex {
    Vec2 position;
    Vec2 uv;
};

// Counter-clockwise, convex, at least three vertices.
using SlicePolygon = std::vector<SliceVertex>;

// The rectangle [min, min + size] with the whole picture on it.
SlicePolygon rectanglePolygon(Vec2 min, Vec2 size);
// The convex hull of `points` (counter-clockwise), each vertex given the texture coordinate of its
// place in the picture rectangle [pictureMin, pictureMin + pictureSize]. Fewer than three distinct
// points, or points on one line, give an empty polygon.
SlicePolygon hullPolygon(const std::vector<Vec2>& points, Vec2 pictureMin, Vec2 pictureSize);

float polygonArea(const SlicePolygon& polygon);  // positive for counter-clockwise
Vec2 polygonCentroid(const SlicePolygon& polygon);
bool polygonContains(const SlicePolygon& polygon, Vec2 p);  // inside or on the outline

// The two pieces of `polygon` on either side of the line through a and b (left of a->b first),
// their texture coordinates interpolated along the cut edges. Nothing when the line misses the
// polygon's inside or when a piece would be thinner than `minShare` of its area.
std::optional<std::array<SlicePolygon, 2>> splitPolygon(const SlicePolygon& polygon, Vec2 a, Vec2 b,
                                                        float minShare = 1e-3f);

// Where the segment a->b crosses the outline of a convex polygon, as fractions of the segment:
// the entry (from outside to inside) and the exit. A segment that only touches a corner or runs
// along an edge crosses nothing.
struct SegmentCrossing {
    std::optional<float> entry;
    std::optional<float> exit;
};
SegmentCrossing crossOutline(const SlicePolygon& polygon, Vec2 a, Vec2 b);

}  // namespace pimpo
