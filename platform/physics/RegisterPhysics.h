#pragma once
#include "platform/core/Registry.h"

namespace pimpo {

// The physics components, in schema order.
void registerPhysics(Registry& registry);

}  // namespace pimpo
