#pragma once
// Registration of the main menu and the localised-asset Scripts.
namespace pimpo {

class Registry;

void registerMenuAndLanguage(Registry& r);

}  // namespace pimpo
