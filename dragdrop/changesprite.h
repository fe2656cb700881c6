#pragma once
// changesprite: one picture change of DragTriggerScrollBar::ChangeSprite, owned by its list.
// `spt` is a content-relative sprite path ("sprites/cup.png"); every image of `img` receives it.
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

namespace pimpo {

struct changesprite {
    int index = 0;                     // the number that selects this record
    std::string spt;                   // the picture to show
    bool playImagesAnimation = false;  // also play each image's ClipPlayer
    std::vector<Ref<Image>> img;

    static void describe(TypeBuilder<changesprite>& t) {
        t.name("changesprite")
            .field("index", &changesprite::index)
            .field("spt", &changesprite::spt)
            .names(ContentKind::Sprite)
            .field("playImagesAnimation", &changesprite::playImagesAnimation)
            .field("img", &changesprite::img);
    }
};

}  // namespace pimpo
