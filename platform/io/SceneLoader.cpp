/*
 * Turns a scene name or build index into new content for one Scene, either at once or through
 * loads that span several frames. loadNow() reads and hands the prototype to the scene directly;
 * loadAsync() queues a Pending whose file is read on a worker thread, or inline in simulated mode.
 * Each step() then collects the loads that are due, sorts them by finishOrder, stages them in
 * parts and finally swaps them in. Workers touch only their own Pending, the finish counter and
 * what read() uses, while pending_ and the scene's content are handled outside them.
 */
#include "platform/io/SceneLoader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/io/TemplateCache.h"

namespace pimpo {

namespace {

const Registry& registryOf(const Scene& scene) {
    // Without a registry every component type is unknown, which the load errors then say.
    static const Registry none;
    return scene.context().registry ? *scene.context().registry : none;
}

}  // namespace

// The member order matters: templates_ is built from build_ and registry_, so both must be
// declared before it.
SceneLoader::SceneLoader(Scene& scene, BuildList build)
    : scene_(scene),
      registry_(registryOf(scene)),
      build_(std::move(build)),
      templates_(std::make_unique<TemplateCache>(build_.contentRoot(), registry_)) {
    scene_.context().loader = this;
}

SceneLoader::~SceneLoader() {
    // A worker uses this loader and its Pending, so it is joined before either goes away;
    // destroying a joinable std::thread would also terminate the program. Stages that were never
    // committed are handed back to the scene.
    for (auto& p : pending_) {
        if (p->worker.joinable()) p->worker.join();
        if (p->stage != 0) scene_.dropStaged(p->stage);
    }
    if (scene_.context().loader == this) scene_.context().loader = nullptr;
}

int SceneLoader::buildIndex(std::string_view pathOrName) const {
    return build_.indexOf(pathOrName);
}

void SceneLoader::logLine(const std::string& line) const {
    if (const Log* log = scene_.context().log) log->debug(line);
}

Scene::Info SceneLoader::infoOf(int index) const {
    return {build_.name(index), build_.path(index), index};
}

LoadResult<Prototype> SceneLoader::read(int index, const LoadProgress& progress) {
    const std::string file = build_.sceneFile(index).generic_string();
    // An exception leaving a thread function ends the process, so it becomes an ordinary LoadError
    // here.
    try {
        return readSceneFile(build_.sceneFile(index), registry_, *templates_, progress);
    } catch (const std::exception& e) {
        return LoadError{file, "", std::string("unexpected failure while reading: ") + e.what()};
    }
}

bool SceneLoader::loadNow(std::string_view pathOrName) {
    const int index = buildIndex(pathOrName);
    if (index < 0) {
        logLine("cannot load scene \"" + std::string(pathOrName) + "\": it is not in " +
                build_.file().generic_string());
        return false;
    }
    return loadNow(index);
}

bool SceneLoader::loadNow(int index) {
    if (!build_.valid(index)) {
        logLine("cannot load scene " + std::to_string(index) + ": the build has " +
                std::to_string(build_.size()) + " scenes");
        return false;
    }
    LoadResult<Prototype> r = read(index, {});
    // Returning before scene_.load() keeps the current content when the file is bad.
    if (!r.ok()) {
        logLine("cannot load scene \"" + build_.name(index) + "\": " + r.error().text());
        return false;
    }
    scene_.load(std::move(r).value(), infoOf(index));
    return true;
}

std::shared_ptr<const AsyncLoad> SceneLoader::loadAsync(std::string_view pathOrName) {
    const int index = buildIndex(pathOrName);
    if (index < 0) {
        std::vector<std::string> names;
        for (int i = 0; i < build_.size(); ++i) names.push_back(build_.name(i));
        const std::string close = closestName(pathOrName, names);
        logLine("cannot load scene \"" + std::string(pathOrName) + "\": it is not in " +
                build_.file().generic_string() +
                (close.empty() ? std::string() : " (did you mean \"" + close + "\"?)"));
        return nullptr;
    }
    return loadAsync(index);
}

std::shared_ptr<const AsyncLoad> SceneLoader::loadAsync(int index) {
    if (!build_.valid(index)) {
        logLine("cannot load scene " + std::to_string(index) + " asynchronously: the build has " +
                std::to_string(build_.size()) + " scenes");
        return nullptr;
    }
    auto p = std::make_unique<Pending>();
    p->load = std::make_shared<AsyncLoad>();
    p->load->buildIndex_ = index;
    if (simulatedFrames_ > 0) {
        // Copied per load, so a later setSimulatedLoadFrames() does not change loads already
        // started.
        p->simulatedFrames = simulatedFrames_;
        p->result.emplace(read(index, {}));
        // The prototype is moved out, but result still holds its value alternative, so ok() stays
        // true for stageSome() and replace().
        if (p->result->ok()) p->stage = scene_.stage(std::move(*p->result).value());
        p->load->prepared_.store(true, std::memory_order_release);
    } else {
        // The Pending is owned through a unique_ptr, so this address survives the move into
        // pending_ and any regrowth of that vector.
        Pending* raw = p.get();
        raw->worker = std::thread([this, raw, index] {
            AsyncLoad& load = *raw->load;
            raw->result.emplace(read(index, [&load](float fraction) {
                load.progress_.store(0.9f * std::clamp(fraction, 0.0f, 1.0f),
                                     std::memory_order_release);
            }));
            // Stored before finished: the release store below publishes result and finishOrder to
            // the acquire load in step(). Pre-increment makes the first number 1, leaving 0 to
            // mean not finished.
            raw->finishOrder.store(++finishCounter_, std::memory_order_relaxed);
            raw->finished.store(true, std::memory_order_release);
            load.prepared_.store(true, std::memory_order_release);
        });
    }
    std::shared_ptr<const AsyncLoad> handle = p->load;
    pending_.push_back(std::move(p));
    return handle;
}

void SceneLoader::step(Scene&) {
    if (awaitReads_) {
        for (auto& p : pending_) {
            if (p->worker.joinable()) p->worker.join();
        }
    }
    std::vector<Pending*> ready;
    for (auto& p : pending_) {
        if (p->simulatedFrames > 0) {
            if (p->stepsDone < p->simulatedFrames) {
                ++p->stepsDone;
                // With simulatedFrames 4 the steps report 0.225, 0.45, 0.675 and 0.9; the fifth
                // step takes the other branch and replaces the content.
                const float f = 0.9f * float(p->stepsDone) / float(p->simulatedFrames);
                p->load->progress_.store(std::min(f, 0.9f), std::memory_order_release);
                ready.push_back(p.get());  // to stage a part
            } else {
                p->finishOrder.store(++finishCounter_, std::memory_order_relaxed);
                ready.push_back(p.get());
            }
        } else if (p->finished.load(std::memory_order_acquire)) {
            ready.push_back(p.get());
        }
    }
    if (ready.empty()) return;
    // Simulated loads still staging have finishOrder 0 and come first; the stable sort keeps those
    // in start order.
    std::stable_sort(ready.begin(), ready.end(), [](const Pending* a, const Pending* b) {
        return a->finishOrder.load(std::memory_order_relaxed) <
               b->finishOrder.load(std::memory_order_relaxed);
    });
    // One threaded load is built at a time, and none replaces the content before those that
    // finished earlier. The hooks run here may start further loads (appended to pending_).
    bool blocked = false;
    // ready holds plain pointers rather than iterators, so pending_ may grow or shrink during the
    // loop. Loads started by hooks are first looked at in the next step.
    for (Pending* r : ready) {
        if (r->simulatedFrames > 0) {
            // On step n, stepsDone already equals simulatedFrames but finishOrder is still 0, so
            // that step stages one more part instead of replacing.
            if (r->stepsDone < r->simulatedFrames || r->finishOrder.load() == 0) {
                stageSome(*r);
            } else {
                std::unique_ptr<Pending> p = take(r);
                replace(*p);
            }
            continue;
        }
        if (r->worker.joinable()) r->worker.join();
        // A failed load has nothing to build and leaves the content alone, so it is reported even
        // while blocked.
        if (!r->result->ok()) {
            std::unique_ptr<Pending> p = take(r);
            replace(*p);
            continue;
        }
        if (!r->built) {
            if (!blocked) stageSome(*r);
            // Set even if this call completed the staging, so the swap falls in a later step than
            // the last part built.
            blocked = true;
            continue;
        }
        // A worker draws its number before it sets finished, so a load with a lower number can
        // turn up late, when this one is already built; this one then waits for it.
        if (blocked) continue;
        std::unique_ptr<Pending> p = take(r);
        replace(*p);
    }
}

void SceneLoader::stageSome(Pending& p) {
    // The stage check keeps the prototype from being moved out twice.
    if (p.stage == 0 && p.result && p.result->ok())
        p.stage = scene_.stage(std::move(*p.result).value());
    if (p.stage != 0 && !p.built) p.built = scene_.stageSome(p.stage, size_t(stageBudget_) * 3);
}

// Removes the entry before replace() runs, so the caller owns it while hooks change pending_. r
// must be in pending_, as the search result is dereferenced unchecked.
std::unique_ptr<SceneLoader::Pending> SceneLoader::take(Pending* r) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [r](const std::unique_ptr<Pending>& p) { return p.get() == r; });
    std::unique_ptr<Pending> p = std::move(*it);
    pending_.erase(it);
    return p;
}

void SceneLoader::replace(Pending& p) {
    AsyncLoad& load = *p.load;
    LoadResult<Prototype>& r = *p.result;
    if (!r.ok()) {
        logLine("cannot load scene \"" + build_.name(load.buildIndex_) + "\": " + r.error().text());
        load.failed_.store(true, std::memory_order_release);
        return;
    }
    // Once a stage exists the prototype has been moved into it, so the content must come from the
    // stage.
    if (p.stage != 0)
        scene_.commitStaged(p.stage, infoOf(load.buildIndex_));
    else
        scene_.load(std::move(r).value(), infoOf(load.buildIndex_));
    // Stored before done_, so a reader that sees done() also sees progress() at 1.
    load.progress_.store(1.0f, std::memory_order_release);
    load.done_.store(true, std::memory_order_release);
}

}  // namespace pimpo
