/*
 * Moves an entity to one randomly picked entry of a position list.
 */
#include "minigames/toothbrushing/randomPos.h"

#include "platform/core/Entity.h"

namespace pimpo {

bool placeAtRandomPos(Entity& e, const std::vector<randomPos>& list, Random& random) {
    // Returns before the draw, so an empty list takes nothing from the random sequence either.
    if (list.empty()) return false;
    e.setLocalPosition(list[size_t(random.range(0, int(list.size())))].vec);
    return true;
}

}  // namespace pimpo
