#pragma once
// DeactiveObjectsByTime: hides its own entity `time` seconds after every activation (the countdown
// only runs while the entity is active). Seconds of scaled game time.
#include "platform/core/Script.h"

namespace pimpo {

class DeactiveObjectsByTime : public Script {
public:
    float time = 0;     // configured; also the running countdown
    float fixtime = 0;  // internal: the configured time

    // Hides the entity now and rewinds the countdown.
    void Deactive();

    static void describe(TypeBuilder<DeactiveObjectsByTime>& t);

private:
    void start() override;
    void update() override;
};

}  // namespace pimpo
