#pragma once
namespace pimpo {

class Registry;
// The reveal-mask Script.
void registerRevealMask(Registry& r);

}  // namespace pimpo
