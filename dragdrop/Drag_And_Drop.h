#pragma once
// Drag_And_Drop: a piece that lives in an item tray. In the tray its own image is transparent and
// its companion `obj` (the tray picture) shows. Carried, it becomes visible, takes the size of its
// outline (`shadow`) and hides `obj`. Let go anywhere, it goes back into the tray content `scroll`
// as its first child with its tray size, and the tray's HorizontalLayout places it. Touching a
// trigger area whose entity is tagged `tag`, it is accepted for good: it slides onto the outline in
// 0.3 s, shows `ChangeSprite`, plays `part` when it lands, runs `events` and takes no more pointer
// input, so the end of the current drag no longer reaches it; later contacts are ignored.
//
// Scene bindings on the piece's PointerInput: `drag` (and `beginDrag`) -> Drag, `endDrag` -> Drop.
// Carry the piece out of a laid-out tray (`enableParent`), or the layout puts it back into its
// slot whenever its size changes. Positions and sizes are canvas units; durations seconds.
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Canvas;
class UiRect;
class ParticleSystem;

class Drag_And_Drop : public Script {
public:
    Ref<UiRect> rect;          // internal: the piece's own UiRect
    std::string tag;           // the tag of the trigger areas that accept the piece
    Vec2 size;                 // internal: the size delta in the tray, before the first frame
    Ref<Canvas> Canvas_Drag;   // the canvas of the pointer placement
    float indentY = 100;       // canvas units between the finger and the piece
    bool useSiblings = false;  // while carried, at sibling place `siblingIndex`
    int siblingIndex = 0;
    EventList events;           // run when the piece is accepted
    bool enableParent = false;  // while carried, under `parentOnDrag`
    EntityRef parentOnDrag;
    EntityRef scroll;          // the tray content the piece goes back to
    Ref<UiRect> shadow;        // the outline: size while carried, landing place
    std::string ChangeSprite;  // content path of the accepted piece's picture
    Ref<ParticleSystem> part;  // burst where the piece lands; may be unset
    EntityRef obj;             // hidden while carried
    Vec2 objDropPosition;      // `obj`'s anchored position when it shows again

    // Hides `obj`, shows the piece, pointer placement, then `parentOnDrag`, the outline's size
    // (reached on the first call at 60 frames per second) and `siblingIndex`.
    void Drag();
    // Back into the tray: transparent, first child of `scroll`, tray size; `obj` shows again.
    void Drop();
    // Plays `part`.
    void Complete();

    static void describe(TypeBuilder<Drag_And_Drop>& t);

    void start() override;
    void onTriggerEnter(const ContactEvent& contact) override;

private:
    bool accepted_ = false;
};

}  // namespace pimpo
