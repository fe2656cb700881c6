#pragma once
// CatsEatTrigger: a kitten that eats once: the first treat tagged `tagName` plays `firstAnimName`
// and runs `events`; `time` seconds later it plays `secondAnimName` and the hint marker
// `helpPosition` goes 0.2 s after that. Its trigger area goes 0.5 s after the first treat.
//
// Needs a BoxTrigger and a SkeletalAnimation on its entity. Seconds are scaled game time.
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class CatsEatTrigger : public Script {
public:
    std::string tagName;
    std::string firstAnimName;
    EventList events;
    float time = 0;
    std::string secondAnimName;
    EntityRef helpPosition;

    void stop();

    static void describe(TypeBuilder<CatsEatTrigger>& t);

    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
