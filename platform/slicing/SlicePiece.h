#pragma once
// SlicePiece: a piece of a cut picture, drawn as a textured convex polygon (its part of the
// picture) in the entity's local plane. Made by Sliceable::cut; not written in scene files.
#include <string>

#include "platform/core/Reflection.h"
#include "platform/slicing/SliceGeometry.h"

namespace pimpo {

class SlicePiece final : public Component {
public:
    std::string sprite;  // content-relative PNG path of the whole picture
    Color color{1, 1, 1, 1};
    SlicePolygon polygon;  // local units, around the entity's origin

    static void describe(TypeBuilder<SlicePiece>& t);
};

}  // namespace pimpo
