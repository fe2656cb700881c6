/*
 * Adds HideAndSeek to the registry, so scenes can use the script.
 */
#include "minigames/hideandseek/RegisterHideAndSeek.h"

#include "minigames/hideandseek/HideAndSeek.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerHideAndSeek(Registry& r) {
    r.add<HideAndSeek>();
}

}  // namespace pimpo
