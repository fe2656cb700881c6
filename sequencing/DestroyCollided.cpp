/*
 * Filters trigger contacts by an exact tag match and schedules up to two removals, both with the
 * same delay.
 */
#include "sequencing/DestroyCollided.h"

#include "platform/core/Scene.h"

namespace pimpo {

void DestroyCollided::describe(TypeBuilder<DestroyCollided>& t) {
    t.name("DestroyCollided")
        .field("tag", &DestroyCollided::tag)
        .field("destroyThis", &DestroyCollided::destroyThis)
        .field("destroyCollidedObject", &DestroyCollided::destroyCollidedObject)
        .field("destroyTime", &DestroyCollided::destroyTime);
}

void DestroyCollided::onTriggerEnter(const ContactEvent& contact) {
    if (contact.otherTag != tag) return;
    if (destroyThis) scene().destroy(&entity(), destroyTime);
    // The own removal above does not need the other entity, so only this one is guarded against
    // null.
    if (destroyCollidedObject && contact.other != nullptr)
        scene().destroy(contact.other, destroyTime);
}

}  // namespace pimpo
