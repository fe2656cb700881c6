/*
 * Moves a piece with the pointer, returns it on release and reports contacts with one tag. The
 * contact handler keeps no state and leaves the drag alone, so events run again at each matching
 * contact. start records the parent and, if asked, the home position; Drop relies on both, so
 * start must run before the first drag.
 */
#include "dragdrop/DragAndDropMain.h"

#include "dragdrop/DragSteps.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void DragAndDropMain::describe(TypeBuilder<DragAndDropMain>& t) {
    t.name("DragAndDropMain")
        .field("tag", &DragAndDropMain::tag)
        .field("defaultInitialPos", &DragAndDropMain::defaultInitialPos)
        .field("initialpos", &DragAndDropMain::initialpos)
        .internal("rect", &DragAndDropMain::rect)
        .field("CanvasDrag", &DragAndDropMain::CanvasDrag)
        .field("indentY", &DragAndDropMain::indentY)
        .field("useDragParent", &DragAndDropMain::useDragParent)
        .field("dragParent", &DragAndDropMain::dragParent)
        .field("events", &DragAndDropMain::events)
        .internal("defaultParent", &DragAndDropMain::defaultParent)
        .operation("Drag", &DragAndDropMain::Drag)
        .operation("Drop", &DragAndDropMain::Drop);
}

void DragAndDropMain::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
    if (defaultInitialPos && rect) initialpos = rect->anchoredPosition();
    defaultParent = EntityRef(entity().parent());
}

void DragAndDropMain::Drag() {
    if (!dragSteps::followPointer(entity(), CanvasDrag, indentY)) return;
    // A missing dragParent ends the call here: the piece has already moved to the pointer, but
    // keeps its parent and its place among the siblings.
    if (useDragParent && !dragSteps::reparent(entity(), dragParent)) return;
    entity().setAsLastSibling();
}

void DragAndDropMain::Drop() {
    UiRect* r = rect.get();
    if (r == nullptr) return;
    r->setAnchoredPosition(initialpos);
    if (useDragParent) dragSteps::reparent(entity(), defaultParent);
}

void DragAndDropMain::onTriggerEnter(const ContactEvent& contact) {
    // An unset tag accepts nothing, not every untagged area.
    if (!tag.empty() && contact.otherTag == tag) events.invoke();
}

}  // namespace pimpo
