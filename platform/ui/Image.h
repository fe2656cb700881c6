#pragma once
// Image: a picture drawn in its UiRect. `color` tints the sprite; its alpha is the image's alpha.
// An Image is also what the pointer hits (Raycast.h): an element without one receives no pointer.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/media/Material.h"

namespace pimpo {

class Image final : public Component {
public:
    static constexpr int kFillHorizontal = 0;  // from the left
    static constexpr int kFillRadial = 1;      // clockwise from the top

    // Content-relative PNG path ("sprites/kitten.png"); empty: a plain rectangle.
    std::string sprite;
    Color color{1, 1, 1, 1};
    MaterialRef material;  // tints it and lends its texture (platform/media/Material.h)
    float fillAmount = 1;  // 0..1 of the picture drawn (bars, clocks)
    int fillMethod = kFillHorizontal;
    bool raycastTarget = true;  // receives the pointer
    // Keep the picture's aspect ratio: `preserveAspect` fits the whole picture inside the
    // rectangle, centred; `cover` fills the rectangle and crops the picture, centred (backgrounds
    // that must cover any screen). Neither: the picture is stretched to the rectangle.
    bool preserveAspect = false;
    bool cover = false;  // wins over preserveAspect

    // Where a picture of `pictureSize` pixels is drawn in a rectangle [min, min + size] (canvas
    // units): the drawn rectangle and the part of the picture shown (fractions, v upwards).
    struct Placement {
        Vec2 min, size;
        Vec2 uv0{0, 0}, uv1{1, 1};
    };
    Placement placement(Vec2 min, Vec2 size, Vec2 pictureSize) const;

    // A raycast target, enabled on an active entity. Whether CanvasGroups let the pointer through
    // is the raycast's business.
    bool receivesPointer() const { return raycastTarget && isActiveAndEnabled(); }

    static void describe(TypeBuilder<Image>& t);
};

}  // namespace pimpo
