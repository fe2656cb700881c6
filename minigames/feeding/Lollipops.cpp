/*
 * Drives a draggable treat. start looks up the components on its own entity, Drag places the treat
 * at the pointer, Drop tweens it home, and a matching contact gives control to the sequence
 * player.
 */
#include "minigames/feeding/Lollipops.h"

#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/PointerPlacement.h"
#include "platform/ui/UiRect.h"
#include "sequencing/AnimationManagerDemo.h"

namespace pimpo {

namespace {
constexpr float kReturnSeconds = 0.3f;
}  // namespace

void Lollipops::describe(TypeBuilder<Lollipops>& t) {
    t.name("Lollipops")
        .field("initialpos", &Lollipops::initialpos)
        .field("Canvas_Drag", &Lollipops::Canvas_Drag)
        .internal("rect", &Lollipops::rect)
        .field("colliderTag", &Lollipops::colliderTag)
        .internal("amd", &Lollipops::amd)
        .field("setAsFirstSibling", &Lollipops::setAsFirstSibling)
        .field("setAsLastSibling", &Lollipops::setAsLastSibling)
        .operation("Drag", &Lollipops::Drag)
        .operation("Drop", &Lollipops::Drop);
}

void Lollipops::start() {
    amd = Ref<AnimationManagerDemo>(entity().get<AnimationManagerDemo>());
    rect = Ref<UiRect>(entity().get<UiRect>());
}

void Lollipops::Drag() {
    const Canvas* canvas = Canvas_Drag.get();
    const InputState* input = context().input;
    // Without a canvas or input the treat keeps both its place and its sibling order.
    if (canvas == nullptr || input == nullptr) return;
    entity().setWorldPosition(pointerPlacement(*canvas, input->pointerPosition, 0));
    if (setAsLastSibling) entity().setAsLastSibling();
    // Runs last, so it wins when both flags are set.
    if (setAsFirstSibling) entity().setAsFirstSibling();
}

void Lollipops::Drop() {
    moveAnchored(rect, initialpos, kReturnSeconds);
}

void Lollipops::onTriggerEnter(const ContactEvent& contact) {
    if (contact.otherTag != colliderTag) return;
    // With the trigger area off, a second treat contact does not start this again, and with the
    // pointer input off, dragging no longer competes with the sequence player for the treat's
    // position.
    if (auto* box = entity().get<BoxTrigger>()) box->setEnabled(false);
    if (auto* pointer = entity().get<PointerInput>()) pointer->setEnabled(false);
    if (AnimationManagerDemo* player = amd.get()) player->Play = true;
}

}  // namespace pimpo
