#pragma once
// ChangeSpriteByIndex: a picture selected by number (Conveyor::ChangeSprite), owned by its list.
// `sprite` is a content-relative sprite path.
#include <string>

#include "platform/core/Reflection.h"

namespace pimpo {

struct ChangeSpriteByIndex {
    int index = 0;
    std::string sprite;

    static void describe(TypeBuilder<ChangeSpriteByIndex>& t) {
        t.name("ChangeSpriteByIndex")
            .field("index", &ChangeSpriteByIndex::index)
            .field("sprite", &ChangeSpriteByIndex::sprite)
            .names(ContentKind::Sprite);
    }
};

}  // namespace pimpo
