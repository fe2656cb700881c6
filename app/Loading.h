#pragma once
// Loading: in the loading-screen scene. Loads the scene named by the stored "load" key at once,
// behind the progress bar.
#include <string>

#include "platform/core/Script.h"

namespace pimpo {

class Loading : public Script {
public:
    EntityRef slider;       // carries the progress-bar Slider
    std::string SceneName;  // internal: read from "load"
    int index = 0;          // internal: the build index of SceneName

    Routine Loadasync();

    static void describe(TypeBuilder<Loading>& t);

private:
    void start() override;
};

}  // namespace pimpo
