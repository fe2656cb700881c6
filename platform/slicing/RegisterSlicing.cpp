/*
 * Registers the cuttable object, the piece it splits into and the blade with the caller's
 * registry.
 */
#include "platform/slicing/RegisterSlicing.h"

#include "platform/core/Registry.h"
#include "platform/slicing/BladeTrail.h"
#include "platform/slicing/SlicePiece.h"
#include "platform/slicing/Sliceable.h"

namespace pimpo {

void registerSlicing(Registry& r) {
    r.add<Sliceable>();
    r.add<SlicePiece>();
    r.add<BladeTrail>();
}

}  // namespace pimpo
