/*
 * Gathers the feeding game's registrations in one call, which hands each of its five Script types
 * to the registry passed in.
 */
#include "minigames/feeding/RegisterFeeding.h"

#include "minigames/feeding/CatsEatTrigger.h"
#include "minigames/feeding/Feeding.h"
#include "minigames/feeding/Lollipops.h"
#include "minigames/feeding/Plate.h"
#include "minigames/feeding/eat_trigger.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerFeeding(Registry& r) {
    r.add<Feeding>();
    r.add<Lollipops>();
    r.add<eat_trigger>();
    r.add<CatsEatTrigger>();
    r.add<Plate>();
}

}  // namespace pimpo
