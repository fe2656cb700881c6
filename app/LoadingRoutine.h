#pragma once
// The loading Routine shared by the start-up and loading screens.
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace pimpo {

class AsyncLoad;
class Script;

// The bar's value for a load's progress: progress / 0.9 clamped to 0..1, so the bar is full once
// the progress reaches 0.9.
float loadingBarValue(float progress);

// Starts the asynchronous load of build index `index` and, until it reports done, sets the slider
// on `slider` to progress / 0.9 clamped to 0..1 once per frame. Ends at once when no load starts.
Routine loadAsyncRoutine(Script& owner, EntityRef slider, int index);

// Starts the asynchronous load of the scene `name` behind a black `cover` that the caller has
// raised or is about to raise. Should the load not start (a name not in the build) or fail (a bad
// file), the cover goes down again so the scene that asked stays usable; the loader has logged
// the scene's name and the reason. The owner starts the Routine (Script::startRoutine).
Routine loadBehindCover(Script& owner, std::string name, EntityRef cover);

}  // namespace pimpo
