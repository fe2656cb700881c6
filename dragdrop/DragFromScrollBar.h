#pragma once
// DragFromScrollBar: a piece dragged out of an item tray, like Drag_And_Drop without the companion
// entity and the sibling option, growing slowly towards its outline's size while carried: each
// drag event covers deltaTime x 10 of the remaining difference (a sixth at 60 frames per second).
// Let go, it goes back into `scroll` as its first child with exactly its tray size; touching a
// trigger area tagged `tag`, it slides onto `shadow` in 0.3 s, shows `ChangeSprite`, plays `part`
// when it lands, runs `events` and is inert for good (later contacts are ignored).
//
// Scene bindings on the piece's PointerInput: `drag` (and `beginDrag`) -> Drag, `endDrag` -> Drop.
// Carry the piece out of a laid-out tray (`enableParent`), or the layout puts it back into its
// slot at every drag event, as its size changes. Canvas units; durations seconds.
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Canvas;
class UiRect;
class ParticleSystem;

class DragFromScrollBar : public Script {
public:
    Ref<UiRect> rect;           // internal: the piece's own UiRect
    std::string tag;            // the tag of the trigger areas that accept the piece
    Vec2 size;                  // internal: the size delta in the tray, before the first frame
    Ref<Canvas> Canvas_Drag;    // the canvas of the pointer placement
    float indentY = 100;        // canvas units between the finger and the piece
    EventList events;           // run when the piece is accepted
    bool enableParent = false;  // while carried, under `parentOnDrag`
    EntityRef parentOnDrag;
    EntityRef scroll;          // the tray content the piece goes back to
    Ref<UiRect> shadow;        // the outline: size while carried, landing place
    std::string ChangeSprite;  // content path of the accepted piece's picture
    Ref<ParticleSystem> part;  // burst where the piece lands; skipped when unset

    // Shows the piece, pointer placement, then `parentOnDrag` and a step towards the outline's
    // size.
    void Drag();
    // Back into the tray: transparent, first child of `scroll`, tray size.
    void Drop();
    // Plays `part`.
    void Complete();

    static void describe(TypeBuilder<DragFromScrollBar>& t);

    void start() override;
    void onTriggerEnter(const ContactEvent& contact) override;

private:
    bool accepted_ = false;
};

}  // namespace pimpo
