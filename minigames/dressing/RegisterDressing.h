#pragma once

namespace pimpo {

class Registry;

// The dressing-up game's Script: Dressing.
void registerDressing(Registry& r);

}  // namespace pimpo
