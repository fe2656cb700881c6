/*
 * Adds the hint types to the Registry, each record type ahead of the Script that holds a list of
 * it.
 */
#include "hints/RegisterHints.h"

#include "hints/Help.h"
#include "hints/HelpArrow.h"
#include "hints/HelpPointer.h"
#include "hints/Hint.h"
#include "hints/HintArrow.h"

namespace pimpo {

void registerHints(Registry& r) {
    // -- hint finger
    r.add<Help>();
    r.add<HelpPointer>();
    r.add<Hint>();
    // -- hint arrows
    r.add<HelpArrow>();
    r.add<HintArrow>();
}

}  // namespace pimpo
