#pragma once
// DragAndDropCheckScrollBar: a piece of a checklist game. Let go anywhere it springs home; when
// its trigger area touches one whose entity is tagged `mainTag`, it is accepted for good: it runs
// `triggeredEvent`, stops taking contacts and the pointer (the rest of the drag, its drop
// included, no longer reaches it), goes under the outline's (`shadow`) parent and hops onto the
// outline over `duration`, taking its size, scale and world rotation (turned numerically from
// the angles it has to the outline's, 350 to 10 goes back through 340); with `scrollBarShadow`
// the checklist `ccsb` scrolls to and ticks the piece's item in the same frame. When the hop ends,
// Complete shows the outline in full colour while the piece fades out (`isShadow`), then Destroy
// hides the piece (`offEntity`) and/or removes it 10 s later (`destroyEntity`).
//
// Scene bindings on the piece's PointerInput: `drag` (and `beginDrag`) -> Drag, `endDrag` -> Drop.
// A piece resting in a laid-out tray should be carried under `dragParent`: moving it to the end of
// the tray while it stays there makes the layout place it. Positions are anchored positions in
// canvas units; durations seconds of scaled game time.
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Canvas;
class UiRect;
class CheckScrollBar;

class DragAndDropCheckScrollBar : public Script {
public:
    bool defaultInitialPos = false;  // take `initialpos` from the piece before its first frame
    Vec2 initialpos;                 // home anchored position, set at once on every drop
    Ref<UiRect> rect;                // internal: the piece's own UiRect
    Ref<Canvas> Canvas_Drag;         // the canvas of the pointer placement
    float indentY = 100;             // canvas units between the finger and the piece
    std::string mainTag;             // the tag of the trigger areas that accept the piece
    bool show = false;               // kept for the scenes; nothing reads it
    EntityRef shadow;                // the outline: its UiRect gives the landing values
    float duration = 0;              // of the hop and of the turn, size and scale tweens
    float jumpPower = 0;             // canvas units, the height of the hop
    bool useDragParent = false;      // carried under `dragParent`, back to `defaultParent` on drop
    EntityRef dragParent;
    bool triggeredIndex = false;  // on acceptance, at sibling place `siblingIndex`
    int siblingIndex = 0;
    std::vector<EntityRef> objectsToActive;  // shown by Complete
    bool destroyEntity = false;              // Destroy removes the piece 10 s later
    bool offEntity = false;                  // Destroy hides the piece at once
    bool scrollBarShadow = false;            // on acceptance, tick the piece's checklist item
    bool isShadow = false;     // Complete reveals the outline, fades the piece, then calls Destroy
    float fadeTime = 0.5f;     // seconds of the reveal and of the fade-out
    Ref<CheckScrollBar> ccsb;  // the checklist tray
    Ref<UiRect> shadowInScrollBar;  // the piece's checklist item; its sibling index is the number
    EventList triggeredEvent;       // run first on acceptance
    EntityRef defaultParent;        // internal: the parent before the first frame

    // Pointer placement, then under `dragParent` (useDragParent), then drawn above its siblings.
    void Drag();
    // Home at once: `initialpos` first, then (useDragParent) back under `defaultParent`.
    void Drop();
    // The end of the hop: the reveal (isShadow) and `objectsToActive`. Scene bindings may call it.
    void Complete();
    // Hides and/or removes the piece as configured.
    void Destroy();

    static void describe(TypeBuilder<DragAndDropCheckScrollBar>& t);

    void start() override;
    void onTriggerEnter(const ContactEvent& contact) override;

private:
    bool accepted_ = false;
};

}  // namespace pimpo
