#pragma once
// CanvasDecorateSprinkle: one group of sprinkle variants of the decorating scene, of which at most
// one is shown (Decorate::Sprinkle). A record configured as part of Decorate's `cds`.
#include <vector>

#include "platform/core/Reflection.h"

namespace pimpo {

struct CanvasDecorateSprinkle {
    std::vector<EntityRef> sprinkles;  // the variants, by number from 0

    static void describe(TypeBuilder<CanvasDecorateSprinkle>& t) {
        t.name("CanvasDecorateSprinkle").field("sprinkles", &CanvasDecorateSprinkle::sprinkles);
    }
};

}  // namespace pimpo
