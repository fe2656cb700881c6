/*
 * Runs a tray piece through drag, return and acceptance, leaving most of the moving to the shared
 * steps. Drag shows the piece and enlarges it bit by bit, and Drop undoes both, using the size
 * start saved before any growth. A matching contact starts the slide and then shuts the piece off,
 * with accepted_ keeping later contacts out.
 */
#include "dragdrop/DragFromScrollBar.h"

#include "dragdrop/DragSteps.h"
#include "platform/core/Scene.h"
#include "platform/media/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kGrowthPerSecond = 10;  // of the remaining size difference
constexpr float kSlide = 0.3f;          // seconds onto the outline

}  // namespace

void DragFromScrollBar::describe(TypeBuilder<DragFromScrollBar>& t) {
    t.name("DragFromScrollBar")
        .internal("rect", &DragFromScrollBar::rect)
        .field("tag", &DragFromScrollBar::tag)
        .internal("size", &DragFromScrollBar::size)
        .field("Canvas_Drag", &DragFromScrollBar::Canvas_Drag)
        .field("indentY", &DragFromScrollBar::indentY)
        .field("events", &DragFromScrollBar::events)
        .field("enableParent", &DragFromScrollBar::enableParent)
        .field("parentOnDrag", &DragFromScrollBar::parentOnDrag)
        .field("scroll", &DragFromScrollBar::scroll)
        .field("shadow", &DragFromScrollBar::shadow)
        .field("ChangeSprite", &DragFromScrollBar::ChangeSprite)
        .names(ContentKind::Sprite)
        .field("part", &DragFromScrollBar::part)
        .operation("Drag", &DragFromScrollBar::Drag)
        .operation("Drop", &DragFromScrollBar::Drop)
        .operation("Complete", &DragFromScrollBar::Complete);
}

void DragFromScrollBar::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
    if (rect) size = rect->sizeDelta;
}

void DragFromScrollBar::Drag() {
    fade(Ref<Image>(entity().get<Image>()), 1, 0);
    if (!dragSteps::followPointer(entity(), Canvas_Drag, indentY)) return;
    if (enableParent && !dragSteps::reparent(entity(), parentOnDrag)) return;
    // The share is taken from what remains, so growth slows near the outline's size: at a
    // deltaTime of 0.05 s the factor is 0.5, and a width of 60 heading for 120 goes to 90, then
    // 105.
    dragSteps::growTowards(rect, shadow, time().deltaTime * kGrowthPerSecond);
}

void DragFromScrollBar::Drop() {
    fade(Ref<Image>(entity().get<Image>()), 0, 0);
    dragSteps::backToTray(entity(), scroll, rect, size);
}

void DragFromScrollBar::Complete() {
    dragSteps::play(part);
}

void DragFromScrollBar::onTriggerEnter(const ContactEvent& contact) {
    // Contacts reach disabled Scripts too: acceptance is final, and happens once.
    if (accepted_ || tag.empty() || contact.otherTag != tag) return;
    // Tried before anything is marked, so without an outline the piece stays draggable and a later
    // contact can still be accepted.
    if (!dragSteps::slideOntoOutline(entity(), shadow, part, ChangeSprite, kSlide)) return;
    accepted_ = true;
    // Otherwise the release ending this drag would run Drop and pull the piece back into the tray.
    dragSteps::disablePointer(entity());
    setEnabled(false);
    events.invoke();
}

}  // namespace pimpo
