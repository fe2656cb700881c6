#pragma once
// DestroyByTime: removes its own entity `time` seconds (scaled game time) after its first frame.
#include "platform/core/Script.h"

namespace pimpo {

class DestroyByTime : public Script {
public:
    float time = 0;

    static void describe(TypeBuilder<DestroyByTime>& t);

private:
    void update() override;
    bool scheduled_ = false;
};

}  // namespace pimpo
