#pragma once
// DragAndDropByDistance: a piece placed by distance instead of contact. Let go closer than
// `distanceToSetup` to its outline (`shadow`), it goes under `setParent`, becomes inert and flies
// onto the outline over `duration`, taking its world rotation and local scale; `events` run in the
// frame of the release. Otherwise it is put home at once and turns back to its first rotation over
// `duration`. With `rotateWhenDrag` it turns towards the outline's rotation while carried.
//
// Scene bindings on the piece's PointerInput: `drag` (and `beginDrag`) -> Drag, `endDrag` -> Drop.
// Positions and distances are anchored positions in canvas units, each in its own parent's frame;
// rotations world Euler angles in degrees, turned the shortest way; durations seconds.
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Canvas;
class UiRect;

class DragAndDropByDistance : public Script {
public:
    Ref<UiRect> rect;                // internal: the piece's own UiRect
    bool defaultInitialPos = false;  // take `initialpos` from the piece before its first frame
    Vec2 initialpos;                 // home anchored position after a miss
    Ref<Canvas> CanvasDrag;          // the canvas of the pointer placement
    float indentY = 100;             // canvas units between the finger and the piece
    EntityRef setParent;             // the placed piece's parent
    Ref<UiRect> shadow;              // the outline: final anchored position, rotation and scale
    float distanceToSetup = 0;       // a drop strictly closer than this places the piece
    float duration = 0;              // of every move, rotation and scale tween
    bool rotateWhenDrag = false;
    Vec3 startRotation;  // internal: world Euler angles before the first frame
    EventList events;    // run when a drop places the piece

    // Pointer placement, drawn above its siblings; with rotateWhenDrag a new rotation tween
    // towards the outline per call (earlier ones are left to run).
    void Drag();
    // Places the piece or sends it home, by its distance to the outline.
    void Drop();

    static void describe(TypeBuilder<DragAndDropByDistance>& t);

    void start() override;
};

}  // namespace pimpo
