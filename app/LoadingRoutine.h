#pragma once
// The loading Routine shared by the start-up and loading screens.
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace pimpo {

class Script;

// The bar's value for a load's progress: progress / 0.9 clamped to 0..1, so the bar is full once
// the progress reaches 0.9.
float loadingBarValue(float progress);

// Starts the asynchronous load of build index `index` and, until it reports done, sets the slider
// on `slider` to progress / 0.9 clamped to 0..1 once per frame. Ends at once when no load starts.
Routine loadAsyncRoutine(Script& owner, EntityRef slider, int index);

}  // namespace pimpo
