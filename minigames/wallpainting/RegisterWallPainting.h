#pragma once
namespace pimpo {

class Registry;
// The wall-painting Scripts.
void registerWallPainting(Registry& r);

}  // namespace pimpo
