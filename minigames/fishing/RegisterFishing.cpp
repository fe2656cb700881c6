/*
 * Adds the swimmer spawner and the hook Script to the registry passed in.
 */
#include "minigames/fishing/RegisterFishing.h"

#include "minigames/fishing/fishing.h"
#include "minigames/fishing/hook.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerFishing(Registry& r) {
    r.add<fishing>();
    r.add<hook>();
}

}  // namespace pimpo
