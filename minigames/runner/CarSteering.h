#pragma once
// CarSteering: the child steers the runner's car with a finger held anywhere on the screen; the
// car's anchored x follows the finger between `minX` and `maxX` (canvas units), its y stays.
// While no pointer-event system is enabled (the swamp blocks input) the car does not follow.
// `onSteer` runs once, at the first steering move (the scene starts the clock with it).
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Canvas;

class CarSteering : public Script {
public:
    Ref<Canvas> canvasDrag;
    float minX = 0;
    float maxX = 0;
    EventList onSteer;
    bool steered = false;  // internal

    static void describe(TypeBuilder<CarSteering>& t);

    void update() override;
};

}  // namespace pimpo
