/*
 * Carries a piece under the pointer and, at release, compares its distance to an outline with a
 * limit to choose between placing it and sending it home. start must run first, as it caches the
 * rectangle Drop measures from and the world rotation a miss turns back to. Rotations are kept as
 * world angles and made local just before each tween, because the parent can change in between.
 */
#include "dragdrop/DragAndDropByDistance.h"

#include "dragdrop/DragSteps.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void DragAndDropByDistance::describe(TypeBuilder<DragAndDropByDistance>& t) {
    t.name("DragAndDropByDistance")
        .internal("rect", &DragAndDropByDistance::rect)
        .field("defaultInitialPos", &DragAndDropByDistance::defaultInitialPos)
        .field("initialpos", &DragAndDropByDistance::initialpos)
        .field("CanvasDrag", &DragAndDropByDistance::CanvasDrag)
        .field("indentY", &DragAndDropByDistance::indentY)
        .field("setParent", &DragAndDropByDistance::setParent)
        .field("shadow", &DragAndDropByDistance::shadow)
        .field("distanceToSetup", &DragAndDropByDistance::distanceToSetup)
        .field("duration", &DragAndDropByDistance::duration)
        .atLeast(0)
        .field("rotateWhenDrag", &DragAndDropByDistance::rotateWhenDrag)
        .internal("startRotation", &DragAndDropByDistance::startRotation)
        .field("events", &DragAndDropByDistance::events)
        .operation("Drag", &DragAndDropByDistance::Drag)
        .operation("Drop", &DragAndDropByDistance::Drop);
}

void DragAndDropByDistance::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
    if (defaultInitialPos && rect) initialpos = rect->anchoredPosition();
    startRotation = entity().worldEuler();
}

void DragAndDropByDistance::Drag() {
    if (!dragSteps::followPointer(entity(), CanvasDrag, indentY)) return;
    entity().setAsLastSibling();
    if (!rotateWhenDrag) return;
    const UiRect* outline = shadow.get();
    if (outline == nullptr) return;
    const Vec3 to = dragSteps::localEulerFor(entity(), outline->entity().worldEuler());
    rotate(EntityRef(&entity()), to, duration, RotateMode::Fast);
}

void DragAndDropByDistance::Drop() {
    UiRect* r = rect.get();
    const UiRect* outline = shadow.get();
    if (r == nullptr || outline == nullptr) return;
    const EntityRef self(&entity());
    const Vec2 target = outline->anchoredPosition();
    // Measured before the re-parenting, which can change the anchored position. With
    // distanceToSetup at 50, a distance of 49.9 places the piece and 50 misses; the default 0
    // refuses even an exact hit.
    if ((r->anchoredPosition() - target).length() < distanceToSetup) {
        // Leaving here keeps the pointer enabled, so a piece without a setParent stays where it
        // was let go and can be dragged again.
        if (!dragSteps::reparent(entity(), setParent)) return;
        dragSteps::disablePointer(entity());
        // Has to follow reparent, as the local angles are worked out against the parent the piece
        // has now.
        const Vec3 turn = dragSteps::localEulerFor(entity(), outline->entity().worldEuler());
        sequence(scene())
            .append(moveAnchored(rect, target, duration))
            .join(rotate(self, turn, duration, RotateMode::Fast))
            .join(scaleTo(self, outline->entity().localScale(), duration));
        events.invoke();
        return;
    }
    r->setAnchoredPosition(initialpos);
    rotate(self, dragSteps::localEulerFor(entity(), startRotation), duration, RotateMode::Fast);
}

}  // namespace pimpo
