/*
 * Adds MaskObject to the registry, so scenes can use the script.
 */
#include "minigames/revealmask/RegisterRevealMask.h"

#include "minigames/revealmask/MaskObject.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerRevealMask(Registry& r) {
    r.add<MaskObject>();
}

}  // namespace pimpo
