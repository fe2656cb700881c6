#pragma once
// Three per-frame followers of a target entity, each on its own entity (a missing target makes the
// frame do nothing; the first frame without one logs a line):
//  - ShadowScaling: a shadow stretched by distance. d = the x-y distance between the target's world
//    position and its own; local scale becomes (its x, 0 below d = 1.7, else d / 11, 0).
//  - EyeFollow: an eye turned towards the target. The angle of (target's local position - its own)
//    becomes its world rotation about z (x and y rotation 0), in degrees.
//  - FlashLight: a torch aimed at the target. Its up axis turns along (target's world position -
//    its own), z dropped; a target on the spot leaves it as it is.
// Distances in world units (canvas units inside a canvas).
#include "platform/core/Script.h"

namespace pimpo {

class ShadowScaling : public Script {
public:
    EntityRef target;
    static void describe(TypeBuilder<ShadowScaling>& t);

private:
    void update() override;
    bool told_ = false;
};

class EyeFollow : public Script {
public:
    EntityRef target;
    static void describe(TypeBuilder<EyeFollow>& t);

private:
    void update() override;
    bool told_ = false;
};

class FlashLight : public Script {
public:
    EntityRef target;
    static void describe(TypeBuilder<FlashLight>& t);

private:
    void update() override;
    bool told_ = false;
};

}  // namespace pimpo
