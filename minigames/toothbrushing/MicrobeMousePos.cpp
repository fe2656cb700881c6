/*
 * Moves the catching cursor each frame, switches its trigger area with the pointer, drains the
 * countdown and counts catches. start() has to run before the first catch, because the bar's step
 * is taken from howMuch before onTriggerEnter() begins to count it down. update() and
 * onTriggerEnter() share the clock's fillAmount: one drains it, the other sets it back to full.
 */
#include "minigames/toothbrushing/MicrobeMousePos.h"

#include "minigames/toothbrushing/PointerWorld.h"
#include "platform/core/Context.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/ui/Image.h"

namespace pimpo {

void MicrobeMousePos::describe(TypeBuilder<MicrobeMousePos>& t) {
    t.name("MicrobeMousePos")
        .field("tag", &MicrobeMousePos::tag)
        .field("mainParticle", &MicrobeMousePos::mainParticle)
        .field("audio", &MicrobeMousePos::audio)
        .field("howMuch", &MicrobeMousePos::howMuch)
        .field("bar", &MicrobeMousePos::bar)
        .field("clock", &MicrobeMousePos::clock)
        .field("clockTime", &MicrobeMousePos::clockTime)
        .field("part", &MicrobeMousePos::part)
        .field("clockEvent", &MicrobeMousePos::clockEvent)
        .field("endEvent", &MicrobeMousePos::endEvent)
        .internal("fillCount", &MicrobeMousePos::fillCount);
}

void MicrobeMousePos::start() {
    // Worked out once, since howMuch shrinks with each catch: 5 germs give a step of 0.2, so the
    // fifth catch fills an empty bar.
    fillCount = 1 / howMuch;
}

void MicrobeMousePos::update() {
    if (auto p = pointerWorldPoint(scene())) entity().setWorldPosition(*p);
    const InputState& input = *context().input;
    auto* area = entity().get<CircleTrigger>();
    Entity* trail = mainParticle ? &mainParticle->entity() : nullptr;
    if (input.pointerHeld) {
        if (area) area->setEnabled(true);
        if (trail) trail->setActive(true);
    }
    // Tested after the held case, so the release wins if both flags are set in one frame.
    if (input.pointerReleased) {
        if (area) area->setEnabled(false);
        if (trail) trail->setActive(false);
    }
    Image* c = clock.get();
    if (c == nullptr) return;
    // With clockTime 10 and a frame of 0.02 s the fill drops by 0.002; the clamp ends it at
    // exactly 0.
    c->fillAmount = clamp01(c->fillAmount - time().deltaTime / clockTime);
    if (c->fillAmount <= 0) {
        clockEvent.invoke();
        c->entity().setActive(false);
    }
}

void MicrobeMousePos::onTriggerEnter(const ContactEvent& contact) {
    if (contact.otherTag != tag) return;
    howMuch -= 1;
    if (Image* b = bar.get()) b->fillAmount = clamp01(b->fillAmount + fillCount);
    if (ParticleSystem* p = part.get()) p->play();
    if (AudioSource* a = audio.get()) a->playOneShot(0.7f);
    if (Image* c = clock.get()) c->fillAmount = 1;
    if (howMuch <= 0) endEvent.invoke();
}

}  // namespace pimpo
