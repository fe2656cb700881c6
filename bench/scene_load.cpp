// Loading a generated scene file (a camera, a canvas and the interface tree of the instancing
// program) through the SceneLoader: at once (read + parse + prepare + replace, and each step
// alone), and asynchronously while a small scene keeps running at 60 frames a second.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "bench/BenchSupport.h"
#include "platform/io/SceneFile.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/TemplateCache.h"
#include "platform/ui/Slider.h"

namespace pimpo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kStep = 1.0f / 60;
constexpr int kSyncIterations = 40;
constexpr int kAsyncLoads = 40;
constexpr int kSmallLabels = 20;
constexpr int kSmallSpinners = 10;

// The load the small scene's progress bar follows.
std::shared_ptr<const AsyncLoad> gLoad;

// A little per-frame work in the small scene while the big one loads.
class BenchSpinner : public Script {
public:
    float speed = 90;  // degrees per second

    // The name is the "type" string that smallScene writes and the field is its JSON key, so a
    // change here must be made there too.
    static void describe(TypeBuilder<BenchSpinner>& t) {
        t.name("BenchSpinner").field("speed", &BenchSpinner::speed);
    }
    void update() override {
        Vec3 e = entity().localEuler();
        // At 90 degrees per second and a step of 1/60 s each update adds 1.5 degrees. fmod keeps
        // the angle within one turn: 359.5 + 1.5 = 361 becomes 1.
        e.z = std::fmod(e.z + speed * time().deltaTime, 360.0f);
        entity().setLocalEuler(e);
    }
};

// Shows the progress of gLoad on a slider. It polls once per update, so it needs no call from the
// loader.
class BenchProgress : public Script {
public:
    Ref<Slider> bar;

    static void describe(TypeBuilder<BenchProgress>& t) {
        t.name("BenchProgress").field("bar", &BenchProgress::bar);
    }
    void update() override {
        // Before the first load gLoad is null and the bar is left alone. Between two loads it
        // still holds the finished one, until runAsync assigns the next.
        if (Slider* s = bar.get(); s != nullptr && gLoad) s->setValue(gLoad->progress());
    }
};

json vec(float x, float y) {
    return json::array({x, y});
}

// Two decimals, so the file reads like an authored one.
json color(Color c) {
    // The rounding is done in double to keep the text short: 0.6f widens to about 0.60000002,
    // becomes 60 / 100 and is written as 0.6. Rounding in float would bring the long tail back.
    auto r = [](float v) { return std::round(double(v) * 100) / 100; };
    return json::array({r(c.r), r(c.g), r(c.b), r(c.a)});
}

json rect(Vec2 position, Vec2 size) {
    return {{"type", "UiRect"},
            {"anchoredPosition", vec(position.x, position.y)},
            {"sizeDelta", vec(size.x, size.y)}};
}

// The canvas refers to this entity by its name, "Main Camera", so the two strings must stay equal.
json cameraEntity() {
    return {{"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", json::array({0, 0, -10})},
            {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5}}})}};
}

json canvasEntity(json children) {
    return {{"name", "Canvas"},
            {"components", json::array({{{"type", "Canvas"},
                                         {"camera", "Main Camera"},
                                         {"referenceResolution", vec(1920, 1080)}},
                                        {{"type", "UiRect"}}})},
            {"children", std::move(children)}};
}

// The interface tree as nested entity objects.
json treeJson(long entityCount) {
    // Needs at least one node, because the result is built from node 0, the root.
    const std::vector<bench::TreeNode> nodes = bench::interfaceTree(entityCount);
    std::vector<std::vector<size_t>> children(nodes.size());
    // Turns the parent links into child lists. The loop starts at 1 because the root belongs to no
    // list, and going up by index keeps siblings in the order of the node vector. Each other node
    // must have a valid parent index.
    for (size_t i = 1; i < nodes.size(); ++i) children[size_t(nodes[i].parent)].push_back(i);
    // A std::function, since the lambda calls itself by name. It captures locals by reference, so
    // it must not outlive this call.
    std::function<json(size_t)> entity = [&](size_t i) {
        const bench::TreeNode& n = nodes[i];
        // Every node gets a rect. A node that is neither image nor label keeps this as its only
        // component.
        json comps = json::array({rect(n.position, n.size)});
        if (n.kind == bench::TreeNode::Kind::Image) {
            comps.push_back({{"type", "Image"}, {"sprite", n.content}, {"color", color(n.color)}});
        } else if (n.kind == bench::TreeNode::Kind::Label) {
            comps.push_back({{"type", "Text"},
                             {"text", n.content},
                             {"color", color(n.color)},
                             {"fontSize", 18}});
        }
        json e = {{"name", n.name}, {"components", std::move(comps)}};
        // A leaf gets no "children" key at all rather than an empty list, which keeps the file
        // smaller.
        if (!children[i].empty()) {
            json list = json::array();
            for (size_t c : children[i]) list.push_back(entity(c));
            e["children"] = std::move(list);
        }
        return e;
    };
    return entity(0);
}

json bigScene(long entityCount) {
    return {{"entities",
             json::array({cameraEntity(), canvasEntity(json::array({treeJson(entityCount)}))})}};
}

// A loading screen: a progress bar, some labels and a few spinning icons.
json smallScene() {
    json children = json::array();
    // The slider and the progress script find their targets by path, so "Canvas", "Progress" and
    // "Fill" must match the names given to the entities here and in canvasEntity.
    children.push_back(
        {{"name", "Progress"},
         {"components", json::array({rect({0, -300}, {1200, 40}),
                                     {{"type", "Slider"}, {"fill", "Canvas/Progress/Fill"}},
                                     {{"type", "BenchProgress"}, {"bar", "Canvas/Progress"}}})},
         {"children",
          json::array({{{"name", "Fill"}, {"components", json::array({rect({0, 0}, {0, 0})})}}})}});
    // Labels fill rows of five, using integer division for the row. Label 7 is in column 2 of row
    // 1, at x = 2 * 300 - 600 = 0 and y = 80.
    for (int i = 0; i < kSmallLabels; ++i) {
        children.push_back(
            {{"name", "Label" + std::to_string(i)},
             {"components",
              json::array({rect({float(i % 5) * 300 - 600, float(i / 5) * 80}, {280, 60}),
                           {{"type", "Text"}, {"text", "Loading"}, {"fontSize", 40}}})}});
    }
    // One row from x = -450 to 450, each spinner 15 degrees per second faster than the one before:
    // 45 for the first, 45 + 15 * 9 = 180 for the last.
    for (int i = 0; i < kSmallSpinners; ++i) {
        children.push_back(
            {{"name", "Spinner" + std::to_string(i)},
             {"components", json::array({rect({float(i) * 100 - 450, -200}, {64, 64}),
                                         {{"type", "Image"}, {"sprite", "sprites/star.png"}},
                                         {{"type", "BenchSpinner"}, {"speed", 45 + 15 * i}}})}});
    }
    return {{"entities", json::array({cameraEntity(), canvasEntity(std::move(children))})}};
}

// Indented like content/scenes unless compact.
void writeFile(const fs::path& p, const json& j, bool compact = false) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << (compact ? j.dump() : j.dump(2)) << '\n';
    // A failed open leaves the stream in a failed state that the write does not clear, so this
    // test covers the open as well.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", p.c_str());
        std::exit(1);
    }
}

// Generated content for one size, in its own temporary folder.
struct Content {
    fs::path root;
    size_t bytes = 0;
    size_t compactBytes = 0;
    long entities = 0;  // in the big scene file
    // These three are positions in scenes() and are passed to the loader as scene indices.
    // Reordering one without the other would load the wrong scene.
    static constexpr int kSmall = 0;
    static constexpr int kBig = 1;
    static constexpr int kBigCompact = 2;  // the same scene without whitespace
    static std::vector<std::string> scenes() {
        return {"scenes/Small.json", "scenes/Big.json", "scenes/BigCompact.json"};
    }
    BuildList build() const { return BuildList(root, scenes()); }
    fs::path bigFile() const { return root / "scenes/Big.json"; }
};

// Adding to a std::map leaves references to its other elements valid, so a Content& held by one
// benchmark survives the creation of another size.
std::map<long, Content>& contents() {
    static std::map<long, Content> all;
    return all;
}

// Writes the files for a size on the first call and returns the same entry afterwards. A non-empty
// root marks the entry as made, so all benchmarks of one size share one folder.
const Content& content(long n) {
    Content& c = contents()[n];
    if (!c.root.empty()) return c;
    // mkdtemp requires the six trailing X characters and replaces them in place, so the pattern
    // has to be a writable string. It holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "pimpo-bench-scene-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    c.root = pattern;
    writeFile(c.root / "build.json", {{"scenes", Content::scenes()}});
    writeFile(c.root / "scenes/Small.json", smallScene());
    // Both big files are written from this one value, so they differ in whitespace alone and their
    // load times can be compared.
    const json big = bigScene(n);
    writeFile(c.bigFile(), big);
    writeFile(c.root / "scenes/BigCompact.json", big, true);
    c.bytes = size_t(fs::file_size(c.bigFile()));
    c.compactBytes = size_t(fs::file_size(c.root / "scenes/BigCompact.json"));
    // The 2 stands for the camera and the canvas that bigScene puts around the tree: 2000 nodes
    // make 2002 entities.
    c.entities = long(bench::interfaceTree(n).size()) + 2;
    return c;
}

void removeContents() {
    for (auto& [n, c] : contents()) {
        // With an error code remove_all does not throw for a folder it cannot delete, and the loop
        // goes on to the next. The entries stay in the map, so content() must not be called after
        // this: it would return folders that are gone.
        std::error_code ec;
        fs::remove_all(c.root, ec);
    }
}

// A world whose scene is driven by a SceneLoader over the generated build.
struct LoaderWorld : bench::World {
    SceneLoader* loader = nullptr;

    explicit LoaderWorld(const Content& c) {
        // Both scripts must be registered before the small scene is loaded at the end of this
        // constructor, because that scene uses them.
        registry.add<BenchSpinner>();
        registry.add<BenchProgress>();
        log.setEcho(true);  // a failed load must be visible
        auto l = std::make_unique<SceneLoader>(*scene, c.build());
        // The plain pointer is taken before the move hands the loader to the scene. The scene owns
        // it from then on, so the pointer must not be deleted here.
        loader = l.get();
        scene->addSystem(std::move(l));
        mustLoad(Content::kSmall);
    }
    void mustLoad(int index) {
        if (!loader->loadNow(index)) {
            std::fprintf(stderr, "scene %d of %s does not load\n", index,
                         loader->build().file().c_str());
            // std::exit does not return to main, so the cleanup there would be skipped. The
            // folders are removed here first.
            removeContents();
            std::exit(1);
        }
    }
};

// Serves both as benchmark name and as series key, for example "scene_load/read/2000". The summary
// finds a result only if it passes the same word for `what`.
std::string key(const char* what, long n) {
    return std::string("scene_load/") + what + "/" + std::to_string(n);
}

// Every sample of a benchmark goes to its series and to a median counter.
void record(benchmark::State& state, const std::string& k, const std::vector<double>& samples) {
    bench::Series& s = bench::series(k);
    s.seconds.insert(s.seconds.end(), samples.begin(), samples.end());
    state.counters["median_ms"] = bench::median(samples) * 1e3;
}

// read + parse + prepare + replace, as SceneLoader::loadNow does it outside a frame.
void runLoadNow(benchmark::State& state, long n, int scene, const char* what) {
    const Content& c = content(n);
    LoaderWorld w(c);
    std::vector<double> samples;
    size_t entities = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        w.mustLoad(scene);
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        samples.push_back(dt);
        // Counted while the timed scene is still in place. The next line brings the small one
        // back.
        entities = w.scene->entityCount();
        // Outside the timed part, so that each timed load replaces the small scene and not a big
        // one left from the pass before.
        w.mustLoad(Content::kSmall);
    }
    record(state, key(what, n), samples);
    bench::series(key(what, n)).count = (long long)entities;
    state.counters["entities"] = double(entities);
}

void runRead(benchmark::State& state, long n) {
    const Content& c = content(n);
    std::vector<double> samples;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        LoadResult<std::string> text = readTextFile(c.bigFile());
        const double dt = bench::secondsSince(t0);
        // Using the text after the clock was read stops the compiler from treating the read as
        // unneeded. The string is freed at the end of the pass, also untimed.
        benchmark::DoNotOptimize(text.value().data());
        state.SetIterationTime(dt);
        samples.push_back(dt);
    }
    record(state, key("read", n), samples);
}

void runParse(benchmark::State& state, long n) {
    const Content& c = content(n);
    // Read once before the loop, so the samples hold no file access.
    const std::string text = readTextFile(c.bigFile()).value();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        // The result lives until the end of the pass, so freeing the parsed document does not
        // count in the sample.
        LoadResult<json> j = parseJson(text, "Big.json");
        const double dt = bench::secondsSince(t0);
        if (!j.ok()) state.SkipWithError(j.error().text().c_str());
        state.SetIterationTime(dt);
        samples.push_back(dt);
    }
    record(state, key("parse", n), samples);
}

// JSON text to Prototype: the parse plus the reader's two passes.
void runParsePrepare(benchmark::State& state, long n) {
    const Content& c = content(n);
    // Supplies the registry that knows the two bench scripts and the template cache. Both are
    // shared by all passes of the loop.
    LoaderWorld w(c);
    const std::string text = readTextFile(c.bigFile()).value();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        LoadResult<Prototype> p =
            parseSceneText(text, "Big.json", w.registry, w.loader->templates());
        const double dt = bench::secondsSince(t0);
        if (!p.ok()) state.SkipWithError(p.error().text().c_str());
        state.SetIterationTime(dt);
        samples.push_back(dt);
        { Prototype gone = std::move(p).value(); }  // freed outside the timed part
    }
    record(state, key("parse+prepare", n), samples);
}

// A prepared Prototype replacing the small scene. The way back (loading the small scene, which
// removes the big content) is reported as "unload".
void runReplace(benchmark::State& state, long n) {
    const Content& c = content(n);
    LoaderWorld w(c);
    const std::string text = readTextFile(c.bigFile()).value();
    std::vector<double> samples;
    std::vector<double> unloads;
    for (auto _ : state) {
        // load takes the Prototype by move, so each pass must prepare a new one. That work happens
        // before the clock starts.
        LoadResult<Prototype> p =
            parseSceneText(text, "Big.json", w.registry, w.loader->templates());
        if (!p.ok()) {
            state.SkipWithError(p.error().text().c_str());
            // A failed result has no value to move into the scene, so the loop must end here.
            break;
        }
        const auto t0 = bench::Clock::now();
        // Name, path and index describe the big scene by hand, since this call goes past the
        // loader. They have to agree with Content::scenes().
        w.scene->load(std::move(p).value(), {"Big", "scenes/Big.json", Content::kBig});
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        samples.push_back(dt);
        const auto t1 = bench::Clock::now();
        // This time covers the whole loadNow of the small scene, with its reading and parsing, and
        // not just the removal of the big content.
        w.mustLoad(Content::kSmall);
        unloads.push_back(bench::secondsSince(t1));
    }
    record(state, key("replace", n), samples);
    bench::Series& u = bench::series(key("unload", n));
    u.seconds.insert(u.seconds.end(), unloads.begin(), unloads.end());
    state.counters["unload_ms"] = bench::median(unloads) * 1e3;
}

// Frames of the small scene at 60 Hz while the big one is read on a worker; one iteration is one
// load, from the frame that starts it to the frame that swaps the content in.
void runAsync(benchmark::State& state, long n) {
    const Content& c = content(n);
    LoaderWorld w(c);
    Scene& scene = *w.scene;
    std::vector<double> frames;
    std::vector<double> worst;
    std::vector<double> swaps;
    std::vector<double> latency;
    for (auto _ : state) {
        // The pass before ended with the big scene in place, so the small one is put back first,
        // untimed.
        w.mustLoad(Content::kSmall);
        for (int i = 0; i < 3; ++i) scene.frame(kStep);  // start hooks of the small scene
        auto tick = bench::Clock::now();
        double longest = 0;
        double frame = 0;
        const auto started = bench::Clock::now();
        bool first = true;
        while (true) {
            const auto t0 = bench::Clock::now();
            // Started inside the timed part, so the cost of starting the load counts in the first
            // frame. Setting gLoad before the frame lets BenchProgress see the new load in that
            // same frame.
            if (first) gLoad = w.loader->loadAsync(Content::kBig);  // started by a Script's hook
            first = false;
            scene.frame(kStep);
            frame = bench::secondsSince(t0);
            frames.push_back(frame);
            longest = std::max(longest, frame);
            // Tested after the frame and before the sleep. `frame` then still holds the time of
            // the frame that finished the load, which is stored as the swap, and the latency gets
            // no extra wait.
            if (gLoad->done() || gLoad->failed()) break;
            // The next tick is counted from the last planned one, not from now, so delays do not
            // add up. After a 4 ms frame the thread sleeps about 12.7 ms. After a 20 ms frame the
            // tick has passed, sleep_until returns at once, and the next frame starts late but the
            // rhythm is kept.
            tick += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(tick);
        }
        if (gLoad->failed()) {
            state.SkipWithError("the big scene failed to load");
            break;
        }
        // Wall time including the sleeps, so it grows in steps of about a frame: a load that ends
        // in its tenth frame has waited nine ticks, about 150 ms.
        latency.push_back(bench::secondsSince(started));
        swaps.push_back(frame);
        worst.push_back(longest);
        // The benchmark's own time column therefore shows the longest frame of a load, not how
        // long the load took.
        state.SetIterationTime(longest);
    }
    // gLoad is global and would otherwise keep the load alive after this function's world is gone.
    gLoad.reset();
    bench::Series& s = bench::series(key("async", n));
    s.seconds.insert(s.seconds.end(), frames.begin(), frames.end());
    bench::Series& sw = bench::series(key("async-swap", n));
    sw.seconds.insert(sw.seconds.end(), swaps.begin(), swaps.end());
    bench::Series& lat = bench::series(key("async-latency", n));
    lat.seconds.insert(lat.seconds.end(), latency.begin(), latency.end());
    state.counters["median_frame_ms"] = bench::median(frames) * 1e3;
    state.counters["max_frame_ms"] = bench::maximum(frames) * 1e3;
    state.counters["median_swap_ms"] = bench::median(swaps) * 1e3;
    state.counters["frames"] = double(frames.size());
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const std::vector<long> sizes = bench::takeSizes(argc, argv, {2000});
    for (long n : sizes) {
        // Manual time makes the library use the values given to SetIterationTime, so the untimed
        // work in each pass stays out. The iteration count is fixed because the library would
        // otherwise choose it from the measured time.
        const auto sync = [](benchmark::internal::Benchmark* b) {
            b->UseManualTime()->Iterations(kSyncIterations)->Unit(benchmark::kMillisecond);
        };
        // The arguments after the function are passed on to it behind the state. The last one must
        // be the word used in the name, or the summary will not find the series.
        sync(benchmark::RegisterBenchmark(key("loadNow", n).c_str(), runLoadNow, n, Content::kBig,
                                          "loadNow"));
        sync(benchmark::RegisterBenchmark(key("loadNow-compact", n).c_str(), runLoadNow, n,
                                          Content::kBigCompact, "loadNow-compact"));
        sync(benchmark::RegisterBenchmark(key("read", n).c_str(), runRead, n));
        sync(benchmark::RegisterBenchmark(key("parse", n).c_str(), runParse, n));
        sync(benchmark::RegisterBenchmark(key("parse+prepare", n).c_str(), runParsePrepare, n));
        sync(benchmark::RegisterBenchmark(key("replace", n).c_str(), runReplace, n));
        benchmark::RegisterBenchmark(key("async", n).c_str(), runAsync, n)
            ->UseManualTime()
            ->Iterations(kAsyncLoads)
            ->Unit(benchmark::kMillisecond);
    }
    const int rc = bench::runAndSummarize(argc, argv, [&] {
        for (long n : sizes) {
            // If a filter left out every benchmark of this size, this call generates its files
            // now, just to print their sizes.
            const Content& c = content(n);
            auto med = [&](const char* what) -> std::string {
                const bench::Series* s = bench::findSeries(key(what, n));
                // A step that was filtered out shows as "-" and the rest of the line is still
                // printed.
                return s ? bench::formatMs(bench::median(s->seconds)) + " ms" : "-";
            };
            std::printf(
                "scene_load N=%ld (%ld entities, %zu KiB file) median loadNow %s "
                "(read %s, parse %s, parse+prepare %s, replace %s; unload %s); "
                "compact file (%zu KiB) loadNow %s\n",
                n, c.entities, c.bytes / 1024, med("loadNow").c_str(), med("read").c_str(),
                med("parse").c_str(), med("parse+prepare").c_str(), med("replace").c_str(),
                med("unload").c_str(), c.compactBytes / 1024, med("loadNow-compact").c_str());
            if (const bench::Series* s = bench::findSeries(key("async", n))) {
                std::printf(
                    "scene_load N=%ld async: median frame %s ms, max frame %s ms, median swap "
                    "frame %s, median load %s over %zu frames\n",
                    n, bench::formatMs(bench::median(s->seconds)).c_str(),
                    bench::formatMs(bench::maximum(s->seconds)).c_str(), med("async-swap").c_str(),
                    med("async-latency").c_str(), s->seconds.size());
            }
        }
    });
    // Must follow the summary, which still calls content().
    removeContents();
    return rc;
}
