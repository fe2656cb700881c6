#pragma once

namespace pimpo {

class Registry;

// The feeding game's Scripts: Feeding, Lollipops, eat_trigger, CatsEatTrigger, Plate.
void registerFeeding(Registry& r);

}  // namespace pimpo
