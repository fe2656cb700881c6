/*
 * Resolves the stored scene name once, in start, and hands the resulting index to the shared
 * loading Routine. Whoever opens this scene must have written the key beforehand.
 */
#include "app/Loading.h"

#include "app/LoadingRoutine.h"
#include "app/SettingsKeys.h"
#include "platform/core/Scene.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SettingsStore.h"

namespace pimpo {

void Loading::describe(TypeBuilder<Loading>& t) {
    t.name("Loading")
        .field("slider", &Loading::slider)
        .internal("SceneName", &Loading::SceneName)
        .internal("index", &Loading::index);
}

void Loading::start() {
    SceneName = context().settings ? context().settings->readString(keys::load) : std::string();
    // Without a loader the index is -1, and the Routine ends at its own loader check before using
    // it.
    index = context().loader ? context().loader->buildIndex(SceneName) : -1;
    startRoutine(Loadasync());
}

Routine Loading::Loadasync() {
    return loadAsyncRoutine(*this, slider, index);
}

}  // namespace pimpo
