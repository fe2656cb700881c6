#pragma once

namespace pimpo {

class Registry;

// The car-runner Scripts.
void registerRunner(Registry& r);

}  // namespace pimpo
