#pragma once
// StampLayer: marks an interface element whose children are stamps (brush strokes, paint marks)
// that pile up by the thousand and do not change once placed. The renderer draws each child once
// into a picture of the layer's rectangle, kept from frame to frame, and shows that picture; a
// frame costs one copy however many stamps there are. The children are clipped to the layer's
// rectangle, as under a Mask.
//
// What counts as a change: children appended are drawn onto the picture in the frame they appear;
// a child removed or reordered, or the layer moved or resized on screen, redraws the picture from
// its children. A child changed after it was drawn (moved, recoloured, switched off) shows as it
// was until such a redraw. A layer turned on screen (rotated) is drawn child by child.
#include "platform/core/Reflection.h"

namespace pimpo {

class StampLayer final : public Component {
public:
    static void describe(TypeBuilder<StampLayer>& t);
};

}  // namespace pimpo
