#pragma once
// MousePosition: the blade cursor of the slicing game. It follows the pointer's world point (main
// camera); while the finger is down its circle trigger area is on and the blade trail `slicer` is
// active. Touching a bomb takes `bombDestroyClock` off the clock (and plays the clock's clip);
// touching a clock fills it again and plays `part`.
#include "platform/core/Script.h"

namespace pimpo {

class Image;
class ParticleSystem;

class MousePosition : public Script {
public:
    std::string bombTag;
    std::string clockTag;
    Ref<Image> clock;            // with a ClipPlayer on its entity
    float bombDestroyClock = 0;  // share of the clock, 0..1
    Ref<ParticleSystem> part;
    EntityRef slicer;  // the blade trail

    static void describe(TypeBuilder<MousePosition>& t);

    void update() override;
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
