/*
 * Settles the language keys in awake, then resolves the target scene in start and schedules its
 * load. The delayed call reaches Timer, which starts the loading Routine with the index found
 * earlier.
 */
#include "app/LoadingStart.h"

#include "app/LanguageKeys.h"
#include "app/LoadingRoutine.h"
#include "app/SettingsKeys.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SettingsStore.h"

namespace pimpo {

void LoadingStart::describe(TypeBuilder<LoadingStart>& t) {
    t.name("LoadingStart")
        .field("slider", &LoadingStart::slider)
        .field("time", &LoadingStart::time)
        .atLeast(0)
        .field("SceneName", &LoadingStart::SceneName)
        .names(ContentKind::Scene)
        .internal("index", &LoadingStart::index)
        .operation("Timer", &LoadingStart::Timer);
}

void LoadingStart::awake() {
    SettingsStore* settings = context().settings;
    Device* device = context().device;
    if (settings == nullptr || device == nullptr) return;
    // The device language counts only until this mark is set, so a language chosen later in the
    // game is not overwritten at the next launch.
    if (settings->readInt(keys::multiLanguageStart) == 1) return;
    writeLanguageKeys(*settings, languageKeyFor(device->language()));
    settings->writeInt(keys::multiLanguageStart, 1);
}

void LoadingStart::start() {
    SceneLoader* loader = context().loader;
    index = loader ? loader->buildIndex(SceneName) : -1;
    // The string has to match the operation name registered in describe. A time of 2 starts the
    // load about 2 s after this call.
    invoke("Timer", time);
}

void LoadingStart::Timer() {
    startRoutine(Loadasync());
}

Routine LoadingStart::Loadasync() {
    return loadAsyncRoutine(*this, slider, index);
}

}  // namespace pimpo
