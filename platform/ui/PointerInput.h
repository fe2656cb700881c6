#pragma once
// PointerInput: the pointer-input switch of one element. Each list runs when the element receives
// that pointer event (docs/input.md); an element handles an event only through a non-empty list,
// so an empty one lets the event go on to the element's parents. Disabled, none of its lists run
// and the events go past it.
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"

namespace pimpo {

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };
const char* pointerEventName(PointerEventKind kind);

class PointerInput final : public Component {
public:
    EventList pointerDown;
    EventList pointerUp;
    EventList pointerClick;
    EventList beginDrag;
    EventList drag;
    EventList endDrag;

    const EventList& list(PointerEventKind kind) const;
    EventList& list(PointerEventKind kind) {
        return const_cast<EventList&>(static_cast<const PointerInput*>(this)->list(kind));
    }
    // Enabled on an active entity with a non-empty list for `kind`.
    bool handles(PointerEventKind kind) const;
    // Runs the list for `kind` when this switch handles it. Bound operations that want the
    // pointer's position read the Context's InputState.
    void deliver(PointerEventKind kind);

    static void describe(TypeBuilder<PointerInput>& t);
};

}  // namespace pimpo
