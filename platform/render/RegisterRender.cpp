/*
 * Adds StampLayer to the caller's registry and keeps no state itself.
 */
#include "platform/render/RegisterRender.h"

#include "platform/core/Registry.h"
#include "platform/render/StampLayer.h"

namespace pimpo {

void registerRender(Registry& r) {
    r.add<StampLayer>();
}

}  // namespace pimpo
