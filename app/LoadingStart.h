#pragma once
// LoadingStart: in the first scene. On the first launch it sets the language keys from the device
// language; after `time` seconds it loads `SceneName` asynchronously behind the progress bar.
#include <string>

#include "platform/core/Script.h"

namespace pimpo {

class LoadingStart : public Script {
public:
    EntityRef slider;       // carries the progress-bar Slider
    float time = 0;         // seconds between the start of the scene and the start of loading
    std::string SceneName;  // scene path or name, resolved by the SceneLoader
    int index = 0;          // internal: the build index of SceneName

    void Timer();  // starts the loading Routine; run by a delayed call
    Routine Loadasync();

    static void describe(TypeBuilder<LoadingStart>& t);

private:
    void awake() override;
    void start() override;
};

}  // namespace pimpo
