#pragma once
namespace pimpo {

class Registry;
// The wiring Scripts.
void registerWires(Registry& r);

}  // namespace pimpo
