#pragma once
// EventByTime: fires `events` `time` seconds after its first frame; with `loop` again every
// `time` seconds, otherwise once, after which the Script disables itself. Enabled again, it fires
// at its next frame: its countdown is spent. Seconds of scaled game time.
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class EventByTime : public Script {
public:
    float time = 0;     // configured; also the running countdown
    float fixtime = 0;  // internal: the configured time
    bool loop = false;
    EventList events;

    static void describe(TypeBuilder<EventByTime>& t);

private:
    void start() override;
    void update() override;
};

}  // namespace pimpo
