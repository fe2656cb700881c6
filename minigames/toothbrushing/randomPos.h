#pragma once
// randomPos: one candidate start position (local units) of a thrown or flying object; shared by
// the germs and the thrown fruits.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"

namespace pimpo {

struct randomPos {
    Vec3 vec;

    static void describe(TypeBuilder<randomPos>& t) {
        t.name("randomPos").field("vec", &randomPos::vec);
    }
};

// Puts `e` at a uniformly chosen entry of `list`; false (nothing moved) for an empty list.
bool placeAtRandomPos(Entity& e, const std::vector<randomPos>& list, Random& random);

}  // namespace pimpo
