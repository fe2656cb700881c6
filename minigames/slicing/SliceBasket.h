#pragma once
// SliceBasket: collects the pieces of cut fruit (tag `tag`). Each fills `bar` by
// 1 / `howMuchReward`, shows one more of the basket's child pictures (a free one, usually) and is
// removed; from 0.99 on, gravity becomes strong ((0, -50) world units/s²) and `Event` runs on
// every piece. The countdown `clock` empties in `clockTime` seconds; while it is empty
// `clockEvent` runs every frame and the clock stays hidden.
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Image;

class SliceBasket : public Script {
public:
    std::string tag;
    bool playAnim = false;  // play the basket's ClipPlayer on each piece
    Ref<Image> bar;
    float howMuchReward = 0;
    Ref<Image> clock;
    float clockTime = 0;
    EventList clockEvent;
    float fillCount = 0;  // internal
    EventList Event;

    static void describe(TypeBuilder<SliceBasket>& t);

    void start() override;
    void update() override;
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
