/*
 * Describes a piece's sprite and color; its polygon is left out.
 */
#include "platform/slicing/SlicePiece.h"

namespace pimpo {

void SlicePiece::describe(TypeBuilder<SlicePiece>& t) {
    t.name("SlicePiece").field("sprite", &SlicePiece::sprite).field("color", &SlicePiece::color);
}

}  // namespace pimpo
