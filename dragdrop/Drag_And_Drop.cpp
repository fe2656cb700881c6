/*
 * Carries a tray piece with the pointer, puts it back on release, and settles it for good when a
 * matching trigger area touches it. start records the tray size that Drop later restores, so it
 * has to run before the first drag. Drag may run many times per carry and Drop ends it; a matching
 * contact breaks that cycle by disabling both the pointer input and the script. The movement
 * itself is done by dragSteps helpers, and a handler stops at the first one that returns false.
 */
#include "dragdrop/Drag_And_Drop.h"

#include "dragdrop/DragSteps.h"
#include "platform/core/Scene.h"
#include "platform/media/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kGrowthPerSecond = 60;  // of the size difference; the whole of it in one frame
constexpr float kSlide = 0.3f;          // seconds onto the outline

}  // namespace

void Drag_And_Drop::describe(TypeBuilder<Drag_And_Drop>& t) {
    t.name("Drag_And_Drop")
        .internal("rect", &Drag_And_Drop::rect)
        .field("tag", &Drag_And_Drop::tag)
        .internal("size", &Drag_And_Drop::size)
        .field("Canvas_Drag", &Drag_And_Drop::Canvas_Drag)
        .field("indentY", &Drag_And_Drop::indentY)
        .field("useSiblings", &Drag_And_Drop::useSiblings)
        .field("siblingIndex", &Drag_And_Drop::siblingIndex)
        .field("events", &Drag_And_Drop::events)
        .field("enableParent", &Drag_And_Drop::enableParent)
        .field("parentOnDrag", &Drag_And_Drop::parentOnDrag)
        .field("scroll", &Drag_And_Drop::scroll)
        .field("shadow", &Drag_And_Drop::shadow)
        .field("ChangeSprite", &Drag_And_Drop::ChangeSprite)
        .names(ContentKind::Sprite)
        .field("part", &Drag_And_Drop::part)
        .field("obj", &Drag_And_Drop::obj)
        .field("objDropPosition", &Drag_And_Drop::objDropPosition)
        .operation("Drag", &Drag_And_Drop::Drag)
        .operation("Drop", &Drag_And_Drop::Drop)
        .operation("Complete", &Drag_And_Drop::Complete);
}

void Drag_And_Drop::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
    // Read before a drag can grow the piece; afterwards sizeDelta may hold the outline's size
    // instead.
    if (rect) size = rect->sizeDelta;
}

void Drag_And_Drop::Drag() {
    Entity* companion = obj.get();
    // Checked before anything changes, so without a companion the piece is neither shown nor
    // moved.
    if (companion == nullptr) return;
    companion->setActive(false);
    fade(Ref<Image>(entity().get<Image>()), 1, 0);
    if (!dragSteps::followPointer(entity(), Canvas_Drag, indentY)) return;
    if (enableParent && !dragSteps::reparent(entity(), parentOnDrag)) return;
    // The factor depends on the frame time: 1 at 60 frames per second, but 0.5 at 120, where one
    // call covers only half of the difference.
    if (!dragSteps::growTowards(rect, shadow, time().deltaTime * kGrowthPerSecond)) return;
    if (useSiblings) entity().setSiblingIndex(siblingIndex);
}

void Drag_And_Drop::Drop() {
    fade(Ref<Image>(entity().get<Image>()), 0, 0);
    // Runs before the companion is looked up, so the piece returns to the tray even when `obj` is
    // gone.
    if (!dragSteps::backToTray(entity(), scroll, rect, size)) return;
    Entity* companion = obj.get();
    if (companion == nullptr) return;
    if (auto* at = companion->get<UiRect>()) at->setAnchoredPosition(objDropPosition);
    companion->setActive(true);
}

void Drag_And_Drop::Complete() {
    dragSteps::play(part);
}

void Drag_And_Drop::onTriggerEnter(const ContactEvent& contact) {
    // Contacts reach disabled Scripts too: acceptance is final, and happens once.
    if (accepted_ || tag.empty() || contact.otherTag != tag) return;
    // A slide that cannot start leaves accepted_ false, so a later contact may try again.
    if (!dragSteps::slideOntoOutline(entity(), shadow, part, ChangeSprite, kSlide)) return;
    accepted_ = true;
    dragSteps::disablePointer(entity());
    setEnabled(false);
    // Last, so that whatever the events run finds the piece already accepted and its script
    // disabled.
    events.invoke();
}

}  // namespace pimpo
