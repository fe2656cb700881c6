#pragma once
// How the main menu reaches the scene's advertising manager without depending on the services
// folder: the first component registered as "AdsManager" in the scene, asked through its
// "Interstitial" operation (a float delay in seconds, or no argument), as a scene binding would
// ask it.
#include "platform/core/Scene.h"

namespace pimpo {

// False when the scene has no such manager (or it has no such operation): nothing is asked.
bool askForInterstitial(Scene& scene, float delay);

}  // namespace pimpo
