/*
 * Maps each pointer event kind to its name and to the list of operations bound to it. Both
 * mappings are switches over the enum, so a new kind needs a case in each, as well as a registered
 * field. Delivery goes through the same test that tells whether the element handles the kind.
 */
#include "platform/ui/PointerInput.h"

namespace pimpo {

const char* pointerEventName(PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Down:
            return "pointerDown";
        case PointerEventKind::Up:
            return "pointerUp";
        case PointerEventKind::Click:
            return "pointerClick";
        case PointerEventKind::BeginDrag:
            return "beginDrag";
        case PointerEventKind::Drag:
            return "drag";
        case PointerEventKind::EndDrag:
            return "endDrag";
    }
    return "";
}

void PointerInput::describe(TypeBuilder<PointerInput>& t) {
    t.name("PointerInput")
        .field("pointerDown", &PointerInput::pointerDown)
        .field("pointerUp", &PointerInput::pointerUp)
        .field("pointerClick", &PointerInput::pointerClick)
        .field("beginDrag", &PointerInput::beginDrag)
        .field("drag", &PointerInput::drag)
        .field("endDrag", &PointerInput::endDrag);
}

const EventList& PointerInput::list(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Down:
            return pointerDown;
        case PointerEventKind::Up:
            return pointerUp;
        case PointerEventKind::Click:
            return pointerClick;
        case PointerEventKind::BeginDrag:
            return beginDrag;
        case PointerEventKind::Drag:
            return drag;
        case PointerEventKind::EndDrag:
            return endDrag;
    }
    // Reached only by a value outside the enum: a reference must be returned, so the press list
    // stands in.
    return pointerDown;
}

bool PointerInput::handles(PointerEventKind kind) const {
    // The attachment test comes first, so a detached component answers false without the later
    // checks running.
    return attached() && isActiveAndEnabled() && !list(kind).empty();
}

void PointerInput::deliver(PointerEventKind kind) {
    // Tested again at delivery, so a switch disabled since it was chosen as target runs nothing.
    if (handles(kind)) list(kind).invoke();
}

}  // namespace pimpo
