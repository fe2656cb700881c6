#pragma once
// The small Scripts every scene may use around the game's own: press feedback and the in-game
// music switch.
namespace pimpo {

class Registry;
void registerPolish(Registry& r);

}  // namespace pimpo
