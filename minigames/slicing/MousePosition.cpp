/*
 * Turns the pointer into a cutting area that changes the game clock. Each update moves the entity
 * first and then switches the trigger and the trail with the press; contacts of that trigger
 * arrive in onTriggerEnter, which edits the clock image's fill directly.
 */
#include "minigames/slicing/MousePosition.h"

#include <algorithm>

#include "minigames/toothbrushing/PointerWorld.h"
#include "platform/core/Context.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/ui/Image.h"

namespace pimpo {

void MousePosition::describe(TypeBuilder<MousePosition>& t) {
    t.name("MousePosition")
        .field("bombTag", &MousePosition::bombTag)
        .field("clockTag", &MousePosition::clockTag)
        .field("clock", &MousePosition::clock)
        .field("bombDestroyClock", &MousePosition::bombDestroyClock)
        .field("part", &MousePosition::part)
        .field("slicer", &MousePosition::slicer);
}

void MousePosition::update() {
    // With no world point to go to, the entity keeps its last position.
    if (auto p = pointerWorldPoint(scene())) entity().setWorldPosition(*p);
    const InputState& input = *context().input;
    auto* area = entity().get<CircleTrigger>();
    if (input.pointerHeld) {
        if (area) area->setEnabled(true);
        if (Entity* s = slicer.get()) s->setActive(true);
    }
    // Checked after the held case, so if both flags are set in one frame the blade ends up off.
    if (input.pointerReleased) {
        if (area) area->setEnabled(false);
        if (Entity* s = slicer.get()) s->setActive(false);
    }
}

void MousePosition::onTriggerEnter(const ContactEvent& contact) {
    Image* c = clock.get();
    if (contact.otherTag == bombTag && c) {
        // The fill stops at 0: with a cost of 0.2, a fill of 0.5 becomes 0.3 and a fill of 0.1
        // becomes 0.
        c->fillAmount = std::max(0.0f, c->fillAmount - bombDestroyClock);
        if (auto* clip = c->entity().get<ClipPlayer>()) clip->play();
    }
    if (contact.otherTag == clockTag) {
        if (c) c->fillAmount = 1;
        if (ParticleSystem* p = part.get()) p->play();
    }
}

}  // namespace pimpo
