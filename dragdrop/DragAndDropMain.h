#pragma once
// DragAndDropMain: the plain draggable piece. It follows the finger, springs back to `initialpos`
// when let go, and runs `events` whenever its trigger area touches a trigger area whose entity is
// tagged `tag` (even mid-drag: the piece still follows the finger and still springs home, unless
// `events` disabled its PointerInput or removed it).
//
// Scene bindings on the piece's PointerInput: `drag` (and `beginDrag`, so the piece follows from
// the first move) -> Drag, `endDrag` -> Drop. The piece needs a UiRect and a trigger area.
// Positions are anchored positions in canvas units, in the piece's parent's frame.
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Canvas;
class UiRect;

class DragAndDropMain : public Script {
public:
    std::string tag;                 // the tag of the trigger areas that run `events`
    bool defaultInitialPos = false;  // take `initialpos` from the piece before its first frame
    Vec2 initialpos;                 // home anchored position, set at once on every drop
    Ref<UiRect> rect;                // internal: the piece's own UiRect
    Ref<Canvas> CanvasDrag;          // the canvas of the pointer placement
    float indentY = 100;             // canvas units between the finger and the piece
    bool useDragParent = false;      // carried under `dragParent`, back to `defaultParent` on drop
    EntityRef dragParent;
    EventList events;
    EntityRef defaultParent;  // internal: the parent before the first frame

    // Pointer placement, then under `dragParent` (useDragParent), then drawn above its siblings.
    void Drag();
    // Home at once: `initialpos` is set first, then (useDragParent) the piece goes back under
    // `defaultParent` keeping its world place, so the home is applied in `dragParent`'s frame.
    void Drop();

    static void describe(TypeBuilder<DragAndDropMain>& t);

    void start() override;
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
