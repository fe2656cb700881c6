/*
 * Adds the fruit-collecting game's two Scripts, Basket and Collecting, to the Registry passed in.
 */
#include "minigames/collecting/RegisterCollecting.h"

#include "minigames/collecting/Basket.h"
#include "minigames/collecting/Collecting.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerCollecting(Registry& r) {
    r.add<Basket>();
    r.add<Collecting>();
}

}  // namespace pimpo
