/*
 * Registers the label's content, colour, font size and alignment with reflection; nothing here
 * draws.
 */
#include "platform/ui/Text.h"

namespace pimpo {

void Text::describe(TypeBuilder<Text>& t) {
    t.name("Text")
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
}

}  // namespace pimpo
