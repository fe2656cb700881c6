/*
 * Adds the Dressing Script type to the registry passed in.
 */
#include "minigames/dressing/RegisterDressing.h"

#include "minigames/dressing/Dressing.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerDressing(Registry& r) {
    r.add<Dressing>();
}

}  // namespace pimpo
