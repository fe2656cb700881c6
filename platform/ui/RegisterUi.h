#pragma once
#include "platform/core/Registry.h"

namespace pimpo {

// The interface components, in schema order.
void registerUi(Registry& registry);

}  // namespace pimpo
