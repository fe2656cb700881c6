/*
 * Follows asynchronous scene loads from Routines that look at the load once per frame, one to feed
 * a progress bar, the other to lower a cover on failure.
 */
#include "app/LoadingRoutine.h"

#include "platform/core/Scene.h"
#include "platform/io/SceneLoader.h"
#include "platform/ui/Slider.h"

namespace pimpo {

float loadingBarValue(float progress) {
    // For example, 0.45 gives 0.5, and 0.95 is clamped to 1.
    return clamp01(progress / 0.9f);
}

Routine loadAsyncRoutine(Script& owner, EntityRef slider, int index) {
    SceneLoader* loader = owner.scene().context().loader;
    if (loader == nullptr) co_return;
    const std::shared_ptr<const AsyncLoad> load = loader->loadAsync(index);
    if (!load) co_return;
    // A failed load never completes; the bar stays where it is.
    while (!load->done() && !load->failed()) {
        // Resolved anew each frame, so a bar that disappears during the load is simply skipped.
        if (Entity* e = slider.get()) {
            if (auto* s = e->get<Slider>()) s->setValue(loadingBarValue(load->progress()));
        }
        co_await nextFrame();
    }
}

Routine loadBehindCover(Script& owner, std::string name, EntityRef cover) {
    SceneLoader* loader = owner.scene().context().loader;
    if (loader == nullptr) co_return;
    const std::shared_ptr<const AsyncLoad> load = loader->loadAsync(name);
    if (load) {
        while (!load->done() && !load->failed()) co_await nextFrame();
        // Only success leaves here; a load that never started and one that failed both go on to
        // lower the cover.
        if (load->done()) co_return;
    }
    if (Entity* e = cover.get()) e->setActive(false);
}

}  // namespace pimpo
