/*
 * Registers the mask's one flag with reflection; nothing here does any clipping.
 */
#include "platform/ui/Mask.h"

namespace pimpo {

void Mask::describe(TypeBuilder<Mask>& t) {
    t.name("Mask").field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace pimpo
