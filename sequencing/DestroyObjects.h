#pragma once
// DestroyObjects: clears a locked spot once a piece has arrived on it. In every frame in which its
// own world position is on `positionn`'s (squared distance below 1e-10) it hides `lock_panel`, the
// first time only puts a copy of `starParticle` there (a root, no rotation), and removes
// `positionn` and its own entity 0.1 s later.
#include "platform/core/Script.h"

namespace pimpo {

class DestroyObjects : public Script {
public:
    EntityRef positionn;  // the spot
    EntityRef lock_panel;
    EntityRef starParticle;  // copied as a Template
    bool once = true;        // internal

    static void describe(TypeBuilder<DestroyObjects>& t);

private:
    void update() override;
};

}  // namespace pimpo
