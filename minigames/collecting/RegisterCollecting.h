#pragma once

namespace pimpo {

class Registry;

// The fruit-collecting Scripts.
void registerCollecting(Registry& r);

}  // namespace pimpo
