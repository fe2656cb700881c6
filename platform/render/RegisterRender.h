#pragma once
// Registers the render components (StampLayer).
namespace pimpo {

class Registry;
void registerRender(Registry& r);

}  // namespace pimpo
