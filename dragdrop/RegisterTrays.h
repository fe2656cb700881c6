#pragma once
#include "platform/core/Registry.h"

namespace pimpo {

// The item trays, returning to the tray, the swipe barrier, parenting on contact and the
// conveyor, with their records, in schema order.
void registerTrays(Registry& registry);

}  // namespace pimpo
