#pragma once
// TransformMove: a constant drift and/or spin of its own entity, every frame, without a step list
// (swimming fish, floating germs). Other Scripts and scene bindings stop and restart it through
// the enabled flag: while disabled the entity stays where it is.
//
// Rates: units per second for translation (canvas units inside a canvas, world units outside),
// degrees per second for rotation, both in scaled game time. Translation follows the entity's own
// axes, in its parent's units; rotation turns it about its own axes.
#include "platform/core/Math.h"
#include "platform/core/Script.h"

namespace pimpo {

class TransformMove : public Script {
public:
    bool uiRect = false;     // move as an interface element (needs a UiRect on the entity)
    bool transform = false;  // move as a plain entity
    bool translate = false;
    bool randomTranslate =
        false;  // translate by `rand` instead of `vector` (plain-entity mode only)
    bool rotate = false;
    bool randomRotate = false;  // rotate by `rand` instead of `vector`
    Vec3 randomFirst;           // lower bounds of the random rate, per axis
    Vec3 randomSecond;          // upper bounds of the random rate, per axis
    // The fixed rate. Other Scripts may write it at any time (the fishing spawner sets x on its
    // Templates before copying them).
    Vec3 vector;
    Vec3 rand;  // internal: drawn before the first frame, kept for the life of the entity

    static void describe(TypeBuilder<TransformMove>& t);

private:
    void start() override;
    void update() override;
};

}  // namespace pimpo
