/*
 * Moves its entity under another parent when something with the right tag touches it. Each of the
 * two contact callbacks checks its own switch, then both share attach, which changes the parent
 * first, then the position, and disables the input and trigger area last.
 */
#include "dragdrop/SetParent.h"

#include "platform/core/Scene.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void SetParent::describe(TypeBuilder<SetParent>& t) {
    // The scene field "onTriggerEnter" is bound to reactOnTriggerEnter, because the callback
    // method already uses that name in the class.
    t.name("SetParent")
        .field("colliderTag", &SetParent::colliderTag)
        .field("isTransform", &SetParent::isTransform)
        .field("isUiRect", &SetParent::isUiRect)
        .field("onTriggerEnter", &SetParent::reactOnTriggerEnter)
        .field("onCollusionEnter", &SetParent::onCollusionEnter)
        .field("parent", &SetParent::parent)
        .field("position", &SetParent::position)
        .field("offEventTrigger", &SetParent::offEventTrigger)
        .field("offBoxCollider", &SetParent::offBoxCollider);
}

void SetParent::onTriggerEnter(const ContactEvent& contact) {
    if (reactOnTriggerEnter) attach(contact.otherTag);
}

void SetParent::onCollisionEnter(const ContactEvent& contact) {
    if (onCollusionEnter) attach(contact.otherTag);
}

void SetParent::attach(std::string_view otherTag) {
    // An exact comparison: an empty colliderTag matches only contacts whose tag is empty too.
    if (otherTag != colliderTag) return;
    Entity* newParent = parent.get();
    if (newParent == nullptr) return;
    Entity& self = entity();
    self.setParent(newParent, true);
    if (isTransform) self.setWorldPosition(position);
    // Comes after setParent because an anchored position is relative to the parent; set earlier,
    // it would refer to the old one.
    if (isUiRect) {
        if (auto* rect = self.get<UiRect>()) rect->setAnchoredPosition(position.xy());
    }
    if (offEventTrigger) {
        if (auto* input = self.get<PointerInput>()) input->setEnabled(false);
    }
    if (offBoxCollider) {
        if (auto* area = self.get<BoxTrigger>()) area->setEnabled(false);
    }
}

}  // namespace pimpo
