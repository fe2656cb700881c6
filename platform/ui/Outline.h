#pragma once
// Outline: an edge effect the renderer draws behind the element's Image or Text: the same shape in
// `effectColor`, offset by `effectDistance` in each diagonal direction.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class Outline final : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};  // canvas units

    static void describe(TypeBuilder<Outline>& t);
};

}  // namespace pimpo
