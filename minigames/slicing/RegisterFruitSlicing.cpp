#include "minigames/slicing/RegisterFruitSlicing.h"

#include "minigames/slicing/SpawnTimer.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerFruitSlicing(Registry& r) {
    r.add<Spawner>();
    r.add<SpawnTimer>();
}

}  // namespace pimpo
