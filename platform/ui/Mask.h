#pragma once
// Mask: the renderer clips the element's children to its rectangle; the raycast ignores the parts
// of the children outside it too, so what cannot be seen cannot be touched.
#include "platform/core/Reflection.h"

namespace pimpo {

class Mask final : public Component {
public:
    bool showMaskGraphic = true;  // false: the mask's own Image only clips and is not drawn

    static void describe(TypeBuilder<Mask>& t);
};

}  // namespace pimpo
