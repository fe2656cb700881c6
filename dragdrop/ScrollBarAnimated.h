#pragma once
// ScrollBarAnimated: a tray that slides along y, every frame, towards the anchored y of `target`
// at no more than `speed` canvas units per second of scaled game time, and stops exactly there.
// Its x never changes. Without its own UiRect or a target it stays where it is.
#include "platform/core/Script.h"

namespace pimpo {

class UiRect;

class ScrollBarAnimated : public Script {
public:
    float speed = 0;  // canvas units per second
    Ref<UiRect> target;

    Ref<UiRect> rect;  // internal: the tray's own UiRect, taken before the first frame

    static void describe(TypeBuilder<ScrollBarAnimated>& t);

    void start() override;
    void update() override;
};

}  // namespace pimpo
