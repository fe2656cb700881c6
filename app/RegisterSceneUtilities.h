#pragma once

namespace pimpo {

class Registry;

// The scene utilities: stored-value conditions, countdown, typewriter text, frame rate, XML layout.
void registerSceneUtilities(Registry& r);

}  // namespace pimpo
