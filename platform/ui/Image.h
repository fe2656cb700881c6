#pragma once
// Image: a picture drawn in its UiRect. `color` tints the sprite; its alpha is the image's alpha.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class Image : public Component {
public:
    std::string sprite;      // content-relative PNG path ("sprites/kitten.png"); empty: a plain rectangle
    Color color{1, 1, 1, 1};
    std::string material;    // named material; empty: the default
    float fillAmount = 1;    // 0..1 of the picture drawn (bars, clocks)
    int fillMethod = 0;      // 0 horizontal (from the left), 1 radial (clockwise from the top)
    bool raycastTarget = true;  // receives the pointer

    static void describe(TypeBuilder<Image>& t);
};

}  // namespace pimpo
