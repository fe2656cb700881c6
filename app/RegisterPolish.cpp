/*
 * Adds the press feedback and music switch types to the caller's registry.
 */
#include "app/RegisterPolish.h"

#include "app/MusicSwitch.h"
#include "app/PressFeedback.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerPolish(Registry& r) {
    r.add<PressFeedback>();
    r.add<MusicSwitch>();
}

}  // namespace pimpo
