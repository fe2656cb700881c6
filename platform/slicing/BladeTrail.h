#pragma once
// BladeTrail: the blade of the slicing package. While its entity is active it follows the pointer
// (through the camera of its canvas, or the main camera) and, while the pointer is held and moves
// faster than `minSpeed`, cuts every Sliceable whose outline the blade's path crosses: the cut runs
// along the line from where the path entered the outline to where it left it. Each activation is
// one stroke; an object is cut at most once per stroke. The trail of the last `trailTime` seconds
// is drawn as a tapering ribbon (platform/render/DrawPieces.cpp).
//
// Units: screen pixels per second for `minSpeed`, screen pixels for `width`, seconds of scaled
// game time for `trailTime`.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Script.h"

namespace pimpo {

class Sliceable;

class BladeTrail : public Script {
public:
    float minSpeed = 300;
    float trailTime = 0.15f;
    float width = 26;
    Color color{1, 1, 1, 0.9f};

    struct TrailPoint {
        Vec3 world;
        float age = 0;
    };
    // The trail, oldest first, in world units.
    const std::vector<TrailPoint>& trail() const { return trail_; }
    int cutsThisStroke() const { return cuts_; }

    static void describe(TypeBuilder<BladeTrail>& t);

    void onEnable() override;
    void update() override;

private:
    // The path of this stroke inside one object, in the object's local units (it moves with it).
    struct Entry {
        ComponentId object;
        Vec2 local;
    };
    void cutAlong(Vec3 from, Vec3 to);

    std::vector<TrailPoint> trail_;
    std::vector<Entry> entries_;
    std::vector<ComponentId> cutObjects_;
    bool hasLast_ = false;
    Vec2 lastScreen_;
    Vec3 lastWorld_;
    int cuts_ = 0;
};

}  // namespace pimpo
