/*
 * Registers the record's target and its two offsets by name for reflection.
 */
#include "hints/HelpPointer.h"

#include "platform/ui/UiRect.h"

namespace pimpo {

void HelpPointer::describe(TypeBuilder<HelpPointer>& t) {
    t.name("HelpPointer")
        .field("obj", &HelpPointer::obj)
        .field("startDistance", &HelpPointer::startDistance)
        .field("indent", &HelpPointer::indent);
}

}  // namespace pimpo
