#pragma once
#include "platform/core/Registry.h"

namespace pimpo {

// The hint Scripts and their records, in schema order.
void registerHints(Registry& registry);

}  // namespace pimpo
