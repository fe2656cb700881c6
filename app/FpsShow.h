#pragma once
// FpsShow: the frame rate in a text label. Every frame `deltaTime` moves a tenth of the way to the
// frame's delta time, and the label shows 1 / `deltaTime` rounded up.
#include "platform/core/Script.h"

namespace pimpo {

class Text;

class FpsShow : public Script {
public:
    Ref<Text> fpsText;
    float deltaTime = 0;  // seconds: the smoothed frame time, from its configured value

    static void describe(TypeBuilder<FpsShow>& t);

private:
    void update() override;
};

}  // namespace pimpo
