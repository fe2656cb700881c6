#pragma once
// Car: the runner's car. It keeps the progress bar and the countdown clock and reacts to what its
// trigger area meets: a barrier takes a step off the bar (when there is one) and runs
// `barrierEvent`; a reward refills the clock, adds a step, shows a copy of the burst `part` where
// it was and runs `Event` once `howMuchReward` rewards are held before the clock ran out; a swamp
// slows the whole game to `timeScaleSwamp` and blocks all pointer input until the car is out.
// Once the clock (started by EnableBool) is empty, `clockEvent` runs every frame.
//
// A car removed while in a swamp (the scene left or ended) puts the time scale back to 1, so no
// other scene inherits the slow clock. Times are seconds of scaled game time.
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Image;
class PointerEventSystem;

class Car : public Script {
public:
    std::string barrierTag;
    std::string rewardTag;
    std::string swampTag;
    float timeScaleSwamp = 0;
    EntityRef part;  // the burst, copied for every reward
    Ref<Image> bar;
    float howMuchReward = 0;
    float fillCount = 0;  // internal
    float count = 0;      // internal: rewards held
    Ref<Image> clock;
    float clockTime = 0;
    bool enableClock = false;  // internal
    EventList Event;
    EventList barrierEvent;
    EventList clockEvent;
    Ref<PointerEventSystem> EventSys;  // internal
    bool clockEnd = false;             // internal

    void EnableBool();

    static void describe(TypeBuilder<Car>& t);

    void start() override;
    void update() override;
    void onTriggerEnter(const ContactEvent& contact) override;
    void onTriggerExit(const ContactEvent& contact) override;
    void onDestroy() override;

private:
    bool slowed_ = false;  // this car set the swamp's time scale
};

}  // namespace pimpo
