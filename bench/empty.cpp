// The fixed cost of a frame: a scene with a camera, a canvas and nothing else, one engine frame;
// and one step of the simulator's own loop over the same scene (input events, probes, the trace
// and the loader around the engine frame).
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench/BenchSupport.h"
#include "game/Simulator.h"

namespace pimpo {
namespace {

constexpr int kFrames = 20000;
constexpr float kStep = 1.0f / 60;

// The counters describe this run alone, in microseconds (0.00002 s gives 20), while the series
// keeps the samples of earlier repetitions for the final summary.
void record(benchmark::State& state, const std::string& key, std::vector<double>& frames) {
    bench::Series& s = bench::series(key);
    s.seconds.insert(s.seconds.end(), frames.begin(), frames.end());
    state.counters["median_us"] = bench::median(frames) * 1e6;
    state.counters["max_us"] = bench::maximum(frames) * 1e6;
}

void runEngineFrame(benchmark::State& state, long) {
    bench::World world;
    world.addCanvas();
    // Two untimed frames keep first-frame work, such as start hooks, out of the samples.
    world.scene->frame(kStep);
    world.scene->frame(kStep);
    std::vector<double> frames;
    // Reserved up front so that the vector does not reallocate during the run.
    frames.reserve(kFrames);
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        world.scene->frame(kStep);
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        frames.push_back(dt);
    }
    record(state, "empty/engine", frames);
}

// A content folder whose build is the one empty scene.
std::filesystem::path writeEmptyBuild() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and it
    // creates the folder under that unique name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "pimpo-empty-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(tmpl.data());
    std::filesystem::create_directories(root / "scenes");
    const nlohmann::json scene = {
        {"entities",
         {{{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}}}},
          {{"name", "Canvas"},
           {"components",
            {{{"type", "Canvas"}, {"camera", "Main Camera"}}, {{"type", "UiRect"}}}}}}}};
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // the simulator reads it.
    std::ofstream(root / "scenes" / "Empty.json") << scene.dump(2);
    std::ofstream(root / "build.json") << R"({"scenes": ["scenes/Empty.json"]})";
    return root;
}

void runSimulatorStep(benchmark::State& state, long) {
    const std::filesystem::path root = writeEmptyBuild();
    // Two warm-up steps and 20000 timed ones use 20002 of the 20010 frames, so the input does not
    // run out during the timing.
    const nlohmann::json input = {{"frames", kFrames + 10}};
    auto made = Simulator::create(input, root);
    if (auto* err = std::get_if<std::string>(&made)) {
        state.SkipWithError(err->c_str());
        // The early return has to remove the temporary folder itself, as the normal path does at
        // its end.
        std::filesystem::remove_all(root);
        return;
    }
    auto& sim = *std::get<std::unique_ptr<Simulator>>(made);
    // As in the engine benchmark, two steps go untimed, so that loading stays out of the median
    // and the maximum.
    sim.step();
    sim.step();
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        sim.step();
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        frames.push_back(dt);
    }
    record(state, "empty/simulator", frames);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    // Neither function uses its size argument, hence the 0; kFrames sets the iteration count.
    bench::registerTimed("empty/engine", runEngineFrame, 0, kFrames);
    bench::registerTimed("empty/simulator", runSimulatorStep, 0, kFrames);
    return bench::runAndSummarize(argc, argv, [] {
        // These keys must match the ones given to record(); a benchmark that was filtered out has
        // no series and prints no line.
        for (const char* key : {"empty/engine", "empty/simulator"}) {
            const bench::Series* s = bench::findSeries(key);
            if (s == nullptr) continue;
            std::printf("%s: median frame %.2f us, max %.2f us, %zu frames\n", key,
                        bench::median(s->seconds) * 1e6, bench::maximum(s->seconds) * 1e6,
                        s->seconds.size());
        }
    });
}
