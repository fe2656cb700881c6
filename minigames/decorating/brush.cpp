/*
 * Turns trigger contacts into a flag on another Script: entering and leaving write the same
 * brush_check, so the latest glaze contact decides its value.
 */
#include "minigames/decorating/brush.h"

#include "minigames/decorating/Decorate.h"

namespace pimpo {

void brush::describe(TypeBuilder<brush>& t) {
    t.name("brush").field("cd", &brush::cd);
}

void brush::onTriggerEnter(const ContactEvent& e) {
    if (Decorate* d = cd.get(); d && e.otherTag == kGlazeTag) d->brush_check = true;
}

void brush::onTriggerExit(const ContactEvent& e) {
    if (Decorate* d = cd.get(); d && e.otherTag == kGlazeTag) d->brush_check = false;
}

}  // namespace pimpo
