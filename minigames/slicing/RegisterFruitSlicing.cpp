/*
 * Adds the slicing types to the registry in one call. Spawner is a plain record and not a Script;
 * SpawnTimer holds a list of them.
 */
#include "minigames/slicing/RegisterFruitSlicing.h"

#include "minigames/slicing/FruitForce.h"
#include "minigames/slicing/MousePosition.h"
#include "minigames/slicing/SliceBasket.h"
#include "minigames/slicing/SliceFruits.h"
#include "minigames/slicing/SpawnTimer.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerFruitSlicing(Registry& r) {
    r.add<SliceFruits>();
    r.add<Spawner>();
    r.add<SpawnTimer>();
    r.add<FruitForce>();
    r.add<MousePosition>();
    r.add<SliceBasket>();
}

}  // namespace pimpo
