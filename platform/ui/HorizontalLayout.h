#pragma once
// HorizontalLayout: places the children of its entity side by side along x, in sibling order,
// inside its own UiRect (docs/coordinates.md, "Layout"). Item trays use it: a piece dropped back
// into a tray only changes the tray's children, and the layout gives it its place.
//
// What it places: the children that are active (activeSelf), not being removed, and carry a UiRect.
// Each keeps its own size (UiRect::size; scale does not count); the layout sets only its local x
// and y (z stays), so its anchored position follows. Other children are left alone and take no
// room.
//
// When: a pass runs when the layout is enabled on an active entity, then in the tween phase of
// every frame, after the tween runner and before physics, so trigger areas and drawing see the
// placed children. A pass places the children only when something it depends on changed since
// the last placement: the set or order of placed children, a child's size or pivot, the layout's
// own size or pivot, or one of its fields. Between such changes a child may be moved freely (a
// piece dragged out stays under the finger); setDirty() asks for a placement at the next pass.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class HorizontalLayout final : public Component {
public:
    float spacing = 0;  // canvas units between neighbouring children
    // Canvas units kept free inside the layout's rectangle, on each side.
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    // Where the row sits in the free room, as fractions: x 0 the row starts at the left padding,
    // 0.5 centred, 1 ends at the right padding (a row wider than the room overflows the same way);
    // y 0 every child sits on the bottom padding, 0.5 centred, 1 under the top padding.
    Vec2 childAlignment{0, 0.5f};

    // Places the children at the next pass even if nothing changed. Any time.
    void setDirty() { dirty_ = true; }
    // Places the children now. Attached only.
    void layoutNow();
    // One pass: places the children if anything they depend on changed. Attached only.
    void refresh();

    static void describe(TypeBuilder<HorizontalLayout>& t);

private:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // What a placement depends on, in `out` (cleared first): the fields, the own size and pivot,
    // and per placed child its handle, size and pivot; floats by their bits.
    void signature(std::vector<uint32_t>& out) const;

    bool dirty_ = true;
    bool registered_ = false;
    std::vector<uint32_t> placed_;   // the signature at the last placement
    std::vector<uint32_t> current_;  // scratch, kept to avoid an allocation per pass
};

}  // namespace pimpo
