#pragma once
#include "platform/core/Registry.h"

namespace pimpo {

// Every component, Script and record type of the engine and the game, in schema order.
void registerAll(Registry& registry);

}  // namespace pimpo
