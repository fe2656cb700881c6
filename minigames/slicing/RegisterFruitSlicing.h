#pragma once

namespace pimpo {

class Registry;

// The fruit-slicing Scripts, the general timed spawner and their records.
void registerFruitSlicing(Registry& r);

}  // namespace pimpo
