#pragma once
// SceneLoader: resolves scene names to build indices and replaces the Scene's content, at once or
// asynchronously. Reading and preparing a file happens off the frame loop; the replacement always
// happens at a frame boundary (the scene-swap phase).
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/io/BuildList.h"
#include "platform/io/SceneFile.h"

namespace pimpo {

class Registry;
class TemplateCache;

// The progress object of one asynchronous load: read by the frame loop, written by the worker.
class AsyncLoad {
public:
    // 0..0.9 while the file is read and prepared, 1 once the content has been replaced.
    float progress() const { return progress_.load(std::memory_order_acquire); }
    // The content has been replaced.
    bool done() const { return done_.load(std::memory_order_acquire); }
    // The file could not be loaded (the error is in the log): the load never becomes done.
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // The file has been read and prepared (or failed); building and the replacement follow in
    // later frames.
    bool prepared() const { return prepared_.load(std::memory_order_acquire); }
    int buildIndex() const { return buildIndex_; }

private:
    friend class SceneLoader;
    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    std::atomic<bool> prepared_{false};
    int buildIndex_ = -1;
};

class SceneLoader : public SceneSystem {
public:
    // Sets scene.context().loader to this; reads with scene.context().registry and reports failed
    // loads to scene.context().log. The owner adds the loader to the scene as a system.
    SceneLoader(Scene& scene, BuildList build);
    ~SceneLoader() override;  // waits for the workers still reading

    const BuildList& build() const { return build_; }
    // Shared by every load of this loader.
    TemplateCache& templates() { return *templates_; }
    // The build index of a scene path ("scenes/Menu.json") or name ("Menu"); -1 for an unknown
    // or empty name.
    int buildIndex(std::string_view pathOrName) const;
    // Loads at once: the content is replaced now when called outside a frame, else at the end of
    // this frame. False (and a log line) when the scene is unknown or its file is bad.
    bool loadNow(std::string_view pathOrName);
    bool loadNow(int buildIndex);
    // Starts an asynchronous load; nullptr (no load) for an invalid index. The file is read on a
    // worker thread; once it finished, the steps build the new content a part at a time out of
    // sight (Scene::stage) and a later step replaces the content with it, so that no frame
    // builds a whole scene. With several loads pending, each replaces the content in the order
    // they finish.
    std::shared_ptr<const AsyncLoad> loadAsync(int buildIndex);
    // The same by scene path or name; nullptr and a log line naming it when it is not in the build.
    std::shared_ptr<const AsyncLoad> loadAsync(std::string_view pathOrName);

    // Deterministic asynchronous loads, for the simulator and tests. With n > 0 a load reads its
    // file at once, without a thread; after its k-th step (k = 1..n) the progress is 0.9 * k / n,
    // and step n + 1 replaces the content (the steps before build parts of it). n <= 0 returns
    // to threaded loads. Affects loads started afterwards.
    void setSimulatedLoadFrames(int n) { simulatedFrames_ = n > 0 ? n : 0; }
    // With `on`, each step first waits until every load on a worker thread has read its file, so
    // a threaded load is taken up in the frame that started it, however fast the machine is (the
    // simulator's deterministic threaded loads).
    void setAwaitReads(bool on) { awaitReads_ = on; }
    // Entities built per step while a finished load is staged (at least 1).
    void setStageBudget(int entities) { stageBudget_ = entities > 0 ? entities : 1; }

    FramePhase phase() const override { return FramePhase::SceneSwap; }
    void step(Scene& scene) override;

private:
    struct Pending {
        std::shared_ptr<AsyncLoad> load;
        std::optional<LoadResult<Prototype>> result;  // written by the worker before `finished`
        std::atomic<bool> finished{false};
        std::atomic<uint64_t> finishOrder{0};
        std::thread worker;       // not joinable in simulated mode
        int simulatedFrames = 0;  // > 0: simulated mode
        int stepsDone = 0;        // simulated mode: steps taken so far
        Scene::StageId stage = 0;  // the content being built, once the result is good
        bool built = false;        // the staging is complete
    };

    LoadResult<Prototype> read(int index, const LoadProgress& progress);
    Scene::Info infoOf(int index) const;
    void replace(Pending& p);
    void stageSome(Pending& p);
    std::unique_ptr<Pending> take(Pending* p);
    void logLine(const std::string& line) const;

    Scene& scene_;
    const Registry& registry_;
    BuildList build_;
    std::unique_ptr<TemplateCache> templates_;
    std::vector<std::unique_ptr<Pending>> pending_;  // in start order
    std::atomic<uint64_t> finishCounter_{0};
    int simulatedFrames_ = 0;
    int stageBudget_ = 400;
    bool awaitReads_ = false;
};

}  // namespace pimpo
