/*
 * Gives StampLayer its reflected name and no fields, being a mere marker.
 */
#include "platform/render/StampLayer.h"

namespace pimpo {

void StampLayer::describe(TypeBuilder<StampLayer>& t) {
    t.name("StampLayer");
}

}  // namespace pimpo
