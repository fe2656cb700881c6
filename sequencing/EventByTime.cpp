/*
 * Counts time down and fires the bound events at zero or below, then either refills the countdown
 * or disables itself.
 */
#include "sequencing/EventByTime.h"

#include "platform/core/Time.h"

namespace pimpo {

void EventByTime::describe(TypeBuilder<EventByTime>& t) {
    t.name("EventByTime")
        .field("time", &EventByTime::time)
        .internal("fixtime", &EventByTime::fixtime)
        .field("loop", &EventByTime::loop)
        .field("events", &EventByTime::events);
}

void EventByTime::start() {
    fixtime = time;
}

void EventByTime::update() {
    time -= Script::time().deltaTime;
    if (time > 0) return;
    if (loop) {
        // The overshoot is dropped: with fixtime 1 and time at -0.2 the next round starts from 1,
        // not 0.8.
        time = fixtime;
        events.invoke();
        return;
    }
    events.invoke();
    setEnabled(false);
}

}  // namespace pimpo
