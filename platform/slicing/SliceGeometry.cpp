/*
 * Builds convex outlines with texture coordinates, measures them, splits them by a line and finds
 * where a segment crosses them. Nearly all of it rests on the sign of a cross product, positive to
 * the left of a direction, which is why outlines must be counter-clockwise: their inside is then
 * left of every edge. Outlines come from the rectangle or hull builder, and the pieces of a split
 * keep the same winding. The functions share no state.
 */
#include "platform/slicing/SliceGeometry.h"

#include <algorithm>
#include <cmath>

namespace pimpo {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of o->a. For (0,0),
// (1,0), (0,1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// v is flipped because positions grow upwards: the bottom edge gets 1 and the top edge 0. Points
// outside the picture take the coordinate of its nearest edge, and a side of zero size gives 0
// instead of a division by zero.
Vec2 uvAt(Vec2 p, Vec2 min, Vec2 size) {
    const float u = size.x != 0 ? (p.x - min.x) / size.x : 0;
    const float v = size.y != 0 ? 1 - (p.y - min.y) / size.y : 0;
    return {std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f)};
}

SliceVertex lerp(const SliceVertex& a, const SliceVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
}

}  // namespace

SlicePolygon rectanglePolygon(Vec2 min, Vec2 size) {
    return {{min, {0, 1}},
            {{min.x + size.x, min.y}, {1, 1}},
            {{min.x + size.x, min.y + size.y}, {1, 0}},
            {{min.x, min.y + size.y}, {0, 0}}};
}

SlicePolygon hullPolygon(const std::vector<Vec2>& points, Vec2 pictureMin, Vec2 pictureSize) {
    std::vector<Vec2> p = points;
    std::sort(p.begin(), p.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, which unique() relies on.
    p.erase(
        std::unique(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }),
        p.end());
    if (p.size() < 3) return {};
    // Andrew's monotone chain.
    std::vector<Vec2> hull(2 * p.size());
    size_t k = 0;
    // First pass, left to right: the lower chain. A point that makes no strict left turn is
    // dropped, so points along a straight edge do not become vertices.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // Second pass, right to left: the upper chain. The bound t keeps it from popping the finished
    // lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry is a duplicate.
    hull.resize(k - 1);
    if (hull.size() < 3) return {};
    SlicePolygon out;
    for (Vec2 v : hull) out.push_back({v, uvAt(v, pictureMin, pictureSize)});
    // Written as a negation so that a NaN area is rejected too.
    if (!(polygonArea(out) > 0)) return {};
    return out;
}

float polygonArea(const SlicePolygon& polygon) {
    float twice = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vec2 a = polygon[i].position, b = polygon[(i + 1) % n].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

Vec2 polygonCentroid(const SlicePolygon& polygon) {
    const size_t n = polygon.size();
    if (n == 0) return {};
    // Relative to the first vertex, for precision far from the origin.
    const Vec2 o = polygon[0].position;
    float area = 0;
    Vec2 sum;
    // Fans the polygon into triangles from the first vertex and weights each centroid by area. On
    // the unit square the sum is (3, 3) and the doubled area 2, giving 3 / 6 = 0.5 on both axes.
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vec2 a = polygon[i].position - o, b = polygon[i + 1].position - o;
        const float w = a.x * b.y - b.x * a.y;
        area += w;
        sum = sum + (a + b) * w;
    }
    // No area, as with fewer than three vertices: the first vertex stands in for the centroid.
    if (area == 0) return o;
    return o + sum * (1 / (3 * area));
}

bool polygonContains(const SlicePolygon& polygon, Vec2 p) {
    if (polygon.size() < 3) return false;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        if (cross(polygon[i].position, polygon[(i + 1) % n].position, p) < 0) return false;
    }
    return true;
}

std::optional<std::array<SlicePolygon, 2>> splitPolygon(const SlicePolygon& polygon, Vec2 a, Vec2 b,
                                                        float minShare) {
    const size_t n = polygon.size();
    const Vec2 d = b - a;
    if (n < 3 || (d.x == 0 && d.y == 0)) return std::nullopt;
    std::vector<float> side(n);
    bool left = false, right = false;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = polygon[i].position - a;
        // Positive left of a->b, negative right of it, zero on the line; the size is proportional
        // to the distance.
        side[i] = d.x * p.y - d.y * p.x;
        left = left || side[i] > 0;
        right = right || side[i] < 0;
    }
    if (!left || !right) return std::nullopt;
    std::array<SlicePolygon, 2> pieces;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const SliceVertex& v = polygon[i];
        // A vertex exactly on the line goes to both pieces and needs no cut point.
        if (side[i] >= 0) pieces[0].push_back(v);
        if (side[i] <= 0) pieces[1].push_back(v);
        if ((side[i] > 0 && side[j] < 0) || (side[i] < 0 && side[j] > 0)) {
            // The line is met where the side value reaches zero: values 3 and -1 give 3 / 4 of the
            // way. Their signs differ strictly, so the divisor is never zero.
            const SliceVertex cut = lerp(v, polygon[j], side[i] / (side[i] - side[j]));
            pieces[0].push_back(cut);
            pieces[1].push_back(cut);
        }
    }
    const float whole = polygonArea(polygon);
    for (const SlicePolygon& piece : pieces) {
        // One sliver is enough to refuse the whole split.
        if (piece.size() < 3 || !(polygonArea(piece) > minShare * whole)) return std::nullopt;
    }
    return pieces;
}

SegmentCrossing crossOutline(const SlicePolygon& polygon, Vec2 a, Vec2 b) {
    // Cyrus-Beck clipping against the convex outline.
    const size_t n = polygon.size();
    SegmentCrossing out;
    if (n < 3) return out;
    const Vec2 d = b - a;
    float t0 = 0, t1 = 1;
    bool startsInside = true, endsInside = true;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = polygon[i].position, q = polygon[(i + 1) % n].position;
        const Vec2 e = q - p;
        // Inside is left of each edge: cross(e, x - p) >= 0.
        const float atA = e.x * (a.y - p.y) - e.y * (a.x - p.x);
        const float atB = e.x * (b.y - p.y) - e.y * (b.x - p.x);
        // Strict, so an end lying on the outline counts as outside: a segment starting on an edge
        // and heading inwards has its entry at 0.
        startsInside = startsInside && atA > 0;
        endsInside = endsInside && atB > 0;
        const float denom = atB - atA;
        if (denom == 0) {
            if (atA <= 0) return {};  // parallel and outside (or along the edge)
            continue;
        }
        // The edge distance changes linearly along the segment: from -1 to 3 it reaches zero at 1
        // / 4.
        const float t = -atA / denom;
        if (denom > 0) {
            t0 = std::max(t0, t);  // entering this edge's side
        } else {
            t1 = std::min(t1, t);
        }
        // Nothing of the segment is left inside all edges so far: it passes by or only touches a
        // corner.
        if (t0 >= t1) return {};
    }
    if (!(d.x != 0 || d.y != 0)) return {};
    // Passing through sets both values, ending inside only the entry, starting inside only the
    // exit. A segment wholly inside sets neither, just like a miss.
    if (!startsInside) out.entry = t0;
    if (!endsInside) out.exit = t1;
    return out;
}

}  // namespace pimpo
