#pragma once
#include "platform/core/Registry.h"

namespace pimpo {

// The media components, in schema order.
void registerMedia(Registry& registry);

}  // namespace pimpo
