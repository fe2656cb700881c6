/*
 * Adds five independent utility Scripts to the caller's registry, so that scenes can use them once
 * this has been called.
 */
#include "app/RegisterSceneUtilities.h"

#include "app/CountWithText.h"
#include "app/DialogueSystem.h"
#include "app/FpsShow.h"
#include "app/LoadXML.h"
#include "app/PrefsEvents.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerSceneUtilities(Registry& r) {
    r.add<PrefsEvents>();
    r.add<CountWithText>();
    r.add<DialogueSystem>();
    r.add<FpsShow>();
    r.add<LoadXML>();
}

}  // namespace pimpo
