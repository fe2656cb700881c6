/*
 * Registers the record's members by name for reflection, with the running animation `seq` marked
 * internal, unlike the other members, which are plain fields.
 */
#include "hints/HelpArrow.h"

#include "platform/ui/UiRect.h"

namespace pimpo {

void HelpArrow::describe(TypeBuilder<HelpArrow>& t) {
    t.name("HelpArrow")
        .field("index", &HelpArrow::index)
        .field("obj", &HelpArrow::obj)
        .field("startDistance", &HelpArrow::startDistance)
        .field("indent", &HelpArrow::indent)
        .field("anotherFinger", &HelpArrow::anotherFinger)
        .field("finger", &HelpArrow::finger)
        .internal("seq", &HelpArrow::seq);
}

}  // namespace pimpo
