#pragma once

namespace pimpo {

class Registry;

// The sprite-slicing package: Sliceable, SlicePiece, BladeTrail.
void registerSlicing(Registry& r);

}  // namespace pimpo
