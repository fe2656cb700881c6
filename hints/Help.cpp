/*
 * Registers the record's members by name for reflection. The header only declares UiRect, so its
 * full definition is included here.
 */
#include "hints/Help.h"

#include "platform/ui/UiRect.h"

namespace pimpo {

void Help::describe(TypeBuilder<Help>& t) {
    t.name("Help")
        .field("from", &Help::from)
        .field("startDistance", &Help::startDistance)
        .field("to", &Help::to)
        .field("endDistance", &Help::endDistance)
        .field("Default", &Help::Default)
        .field("Jump", &Help::Jump)
        .field("power", &Help::power)
        .field("parentPos", &Help::parentPos);
}

}  // namespace pimpo
