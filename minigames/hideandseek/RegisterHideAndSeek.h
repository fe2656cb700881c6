#pragma once

namespace pimpo {

class Registry;

// The hide-and-seek game's Script: HideAndSeek.
void registerHideAndSeek(Registry& r);

}  // namespace pimpo
