#pragma once
// Text: a text label drawn inside its UiRect.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class Text final : public Component {
public:
    std::string text;
    Color color{0.2f, 0.2f, 0.25f, 1};
    int fontSize = 40;           // canvas units
    Vec2 alignment{0.5f, 0.5f};  // 0,0 lower-left .. 1,1 upper-right

    static void describe(TypeBuilder<Text>& t);
};

}  // namespace pimpo
