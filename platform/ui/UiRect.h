#pragma once
// UiRect: the rectangle of an interface element inside its parent's rectangle
// (docs/coordinates.md). The entity's local position stays the one source of truth; the anchored
// position is derived from it, so re-parenting and world placement need no special cases.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class UiRect final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    // fraction of this rectangle that sits on the local position
    Vec2 sizeDelta{100, 100};  // canvas units added to the anchors' span

    // Canvas units, in the parent's frame, from the anchor reference point to the pivot.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Width and height in canvas units.
    Vec2 size() const;
    // Lower-left corner of the rectangle in the element's local coordinates.
    Vec2 rectMin() const { return size() * Vec2{-pivot.x, -pivot.y}; }
    bool containsLocal(Vec2 localPoint) const;

    static void describe(TypeBuilder<UiRect>& t);

private:
    void onAttach() override;
    Vec2 parentSize() const;
    Vec2 anchorReference() const;  // in the parent's local frame

    Vec2 pendingPosition_{0, 0};  // set before the entity exists (scene files, copies)
    bool hasPendingPosition_ = false;
};

}  // namespace pimpo
