#pragma once

namespace pimpo {

class Registry;

// The fishing game's Scripts: fishing, hook.
void registerFishing(Registry& r);

}  // namespace pimpo
