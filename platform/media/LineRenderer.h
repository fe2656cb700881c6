#pragma once
// LineRenderer: a polyline of constant width through `points`, drawn by sorting order like a
// SpriteRenderer. Points are world units, or local to the entity when useWorldSpace is false.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class LineRenderer final : public Component {
public:
    std::vector<Vec3> points;
    float width = 0.1f;  // world units (canvas units inside a canvas)
    Color color{1, 1, 1, 1};
    bool loop = false;  // the last point joins the first
    bool useWorldSpace = true;
    int sortingOrder = 0;

    int positionCount() const { return int(points.size()); }
    void setPositions(std::vector<Vec3> positions) { points = std::move(positions); }
    // Grows the list when `index` is past its end; negative indices are ignored.
    void setPosition(int index, Vec3 p);
    // The points in world space, for drawing.
    std::vector<Vec3> worldPoints() const;

    static void describe(TypeBuilder<LineRenderer>& t);
};

}  // namespace pimpo
