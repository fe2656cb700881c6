/*
 * Registers the outline's colour and offset with reflection; nothing here draws.
 */
#include "platform/ui/Outline.h"

namespace pimpo {

void Outline::describe(TypeBuilder<Outline>& t) {
    t.name("Outline")
        .field("effectColor", &Outline::effectColor)
        .field("effectDistance", &Outline::effectDistance);
}

}  // namespace pimpo
