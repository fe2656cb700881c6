/*
 * Lets a piece be dragged until its trigger area meets the right tag, then takes it out of the
 * player's hands and plays a landing. Acceptance happens in onTriggerEnter alone, guarded by
 * accepted_. From there control passes along tween callbacks: the end of the hop calls Complete,
 * and with isShadow the end of the fade calls Destroy. Each callback holds a Ref and tests it,
 * since the piece may be gone by then.
 */
#include "dragdrop/DragAndDropCheckScrollBar.h"

#include "dragdrop/CheckScrollBar.h"
#include "dragdrop/DragSteps.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kRemovalDelay = 10;  // seconds from Destroy to the removal
constexpr Color kUntinted{1, 1, 1, 1};

}  // namespace

void DragAndDropCheckScrollBar::describe(TypeBuilder<DragAndDropCheckScrollBar>& t) {
    using D = DragAndDropCheckScrollBar;
    t.name("DragAndDropCheckScrollBar")
        .field("defaultInitialPos", &D::defaultInitialPos)
        .field("initialpos", &D::initialpos)
        .internal("rect", &D::rect)
        .field("Canvas_Drag", &D::Canvas_Drag)
        .field("indentY", &D::indentY)
        .field("mainTag", &D::mainTag)
        .field("show", &D::show)
        .field("shadow", &D::shadow)
        .field("duration", &D::duration)
        .atLeast(0)
        .field("jumpPower", &D::jumpPower)
        .field("useDragParent", &D::useDragParent)
        .field("dragParent", &D::dragParent)
        .field("triggeredIndex", &D::triggeredIndex)
        .field("siblingIndex", &D::siblingIndex)
        .field("objectsToActive", &D::objectsToActive)
        .field("destroyEntity", &D::destroyEntity)
        .field("offEntity", &D::offEntity)
        .field("scrollBarShadow", &D::scrollBarShadow)
        .field("isShadow", &D::isShadow)
        .field("fadeTime", &D::fadeTime)
        .atLeast(0)
        .field("ccsb", &D::ccsb)
        .field("shadowInScrollBar", &D::shadowInScrollBar)
        .field("triggeredEvent", &D::triggeredEvent)
        .internal("defaultParent", &D::defaultParent)
        .operation("Drag", &D::Drag)
        .operation("Drop", &D::Drop)
        .operation("Complete", &D::Complete)
        .operation("Destroy", &D::Destroy);
}

void DragAndDropCheckScrollBar::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
    if (defaultInitialPos && rect) initialpos = rect->anchoredPosition();
    defaultParent = EntityRef(entity().parent());
}

void DragAndDropCheckScrollBar::Drag() {
    if (!dragSteps::followPointer(entity(), Canvas_Drag, indentY)) return;
    // Re-parenting keeps the world place just set from the pointer. It comes before
    // setAsLastSibling so that the piece is raised among the children of dragParent, not those of
    // the parent it leaves.
    if (useDragParent && !dragSteps::reparent(entity(), dragParent)) return;
    entity().setAsLastSibling();
}

void DragAndDropCheckScrollBar::Drop() {
    UiRect* r = rect.get();
    if (r == nullptr) return;
    r->setAnchoredPosition(initialpos);
    if (useDragParent) dragSteps::reparent(entity(), defaultParent);
}

void DragAndDropCheckScrollBar::onTriggerEnter(const ContactEvent& contact) {
    // Contacts reach disabled Scripts and areas disabled in this step: accept once.
    if (accepted_ || mainTag.empty() || contact.otherTag != mainTag) return;
    // Set before the bindings run, so a further contact raised by them is turned away at the check
    // above.
    accepted_ = true;
    const Ref<DragAndDropCheckScrollBar> self(this);
    triggeredEvent.invoke();
    if (!self) return;  // the bindings replaced the scene
    if (auto* area = entity().get<BoxTrigger>()) area->setEnabled(false);
    if (auto* input = entity().get<PointerInput>()) input->setEnabled(false);

    Entity* outline = shadow.get();
    const UiRect* landing = outline ? outline->get<UiRect>() : nullptr;
    // With no outline UiRect the piece stays accepted and inert where it is: there is no hop to
    // call Complete, and the checklist isn't moved.
    if (landing == nullptr) return;
    // Under the outline's parent both anchored positions are in one frame, so the outline's can be
    // the target of the hop. The sibling place and the local angles below depend on this parent
    // too and must come after it.
    entity().setParent(outline->parent(), true);
    if (triggeredIndex) entity().setSiblingIndex(siblingIndex);
    const EntityRef piece(&entity());
    const Vec3 turn = dragSteps::localEulerFor(entity(), outline->worldEuler());
    sequence(scene())
        .append(jumpAnchored(rect, landing->anchoredPosition(), jumpPower, 1, duration))
        .join(rotate(piece, turn, duration, RotateMode::Numeric))
        .join(sizeTo(rect, landing->sizeDelta, duration))
        .join(scaleTo(piece, outline->localScale(), duration))
        .onComplete([self] {
            if (self) self->Complete();
        });

    if (!scrollBarShadow) return;
    CheckScrollBar* checklist = ccsb.get();
    const UiRect* item = shadowInScrollBar.get();
    // The item's place among its siblings is the number passed on, so reordering the checklist
    // content changes which entry is meant.
    if (checklist && item) checklist->ScrollBarMove(item->entity().siblingIndex());
}

void DragAndDropCheckScrollBar::Complete() {
    // Without isShadow the outline is taken as null, which skips the fade and with it the call to
    // Destroy; objectsToActive are still shown.
    if (Entity* outline = isShadow ? shadow.get() : nullptr) {
        outline->setActive(true);
        const Ref<Image> outlineImage(outline->get<Image>());
        // The interval keeps Destroy fadeTime away even when there is nothing to fade.
        TweenSequence reveal = sequence(scene()).appendInterval(fadeTime);
        if (auto* group = outline->get<CanvasGroup>()) {
            reveal.join(fade(Ref<CanvasGroup>(group), 1, fadeTime));
        }
        // Joined steps run alongside the interval instead of after it, so Destroy follows after
        // one fadeTime, 0.5 s by default, not after the sum of the steps.
        reveal.join(colorTo(outlineImage, kUntinted, 0))
            .join(fade(Ref<Image>(entity().get<Image>()), 0, fadeTime))
            .onComplete([self = Ref<DragAndDropCheckScrollBar>(this)] {
                if (self) self->Destroy();
            });
    }
    for (const EntityRef& e : objectsToActive) {
        if (Entity* target = e.get()) target->setActive(true);
    }
}

void DragAndDropCheckScrollBar::Destroy() {
    if (destroyEntity) scene().destroy(&entity(), kRemovalDelay);
    if (offEntity) entity().setActive(false);
}

}  // namespace pimpo
