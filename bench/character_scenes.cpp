// The character games' scenes (Feeding, Lollipops, HideAndSeek, DressingUp, Fishing) played for
// 600 frames at 60 per second with the child's input of bench/inputs/<Scene>.json, as the
// simulator runs them: prints the median and the maximum time of one frame of game logic.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bench/BenchSupport.h"
#include "game/Simulator.h"

namespace pimpo {
namespace {

constexpr long kFrames = 600;
const std::filesystem::path kRoot = PIMPO_SOURCE_DIR;
const char* const kScenes[] = {"Feeding", "Lollipops", "HideAndSeek", "DressingUp", "Fishing"};

void runScene(benchmark::State& state, const char* name) {
    // Exceptions are off, so a missing or malformed file gives a discarded value instead of a
    // throw.
    nlohmann::json input = nlohmann::json::parse(
        std::ifstream(kRoot / "bench" / "inputs" / (std::string(name) + ".json")), nullptr, false);
    // Without usable input the scene still runs, just with no scripted events.
    if (input.is_discarded()) input = {{"scene", name}};
    // One untimed loading step plus the 600 timed ones; this overrides any frame count in the
    // file.
    input["frames"] = kFrames + 1;
    auto created = Simulator::create(input, kRoot / "content");
    if (auto* err = std::get_if<std::string>(&created)) {
        state.SkipWithError(err->c_str());
        return;
    }
    auto& sim = *std::get<std::unique_ptr<Simulator>>(created);
    sim.step();  // the load
    // The reference points into a shared vector, so no new series may be added while the loop uses
    // it.
    bench::Series& s = bench::series(name);
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        sim.step();
        const double t = bench::secondsSince(start);
        s.seconds.push_back(t);
        state.SetIterationTime(t);
    }
    // Assigned, not added: after repetitions it holds the last run's entity count, while the
    // samples accumulate.
    s.count = long(sim.engine().scene().entityCount());
    // 600 / 60 asks for 10 s of game time; the small tolerance absorbs rounding in the clock.
    if (sim.clock() < double(kFrames) / 60 - 1e-6) state.SkipWithError("the run ended early");
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    for (const char* scene : kScenes) {
        // The prefix is only in the reported name; the series key is the bare scene name, which
        // the summary looks up.
        benchmark::RegisterBenchmark((std::string("character_scenes/") + scene).c_str(),
                                     [scene](benchmark::State& st) { runScene(st, scene); })
            ->UseManualTime()
            ->Iterations(kFrames)
            ->Unit(benchmark::kMillisecond);
    }
    return bench::runAndSummarize(argc, argv, [] {
        for (const char* scene : kScenes) {
            const bench::Series* s = bench::findSeries(scene);
            if (s == nullptr) continue;
            // findSeries returns only non-empty series, so the iterator can be dereferenced.
            const auto most = std::max_element(s->seconds.begin(), s->seconds.end());
            // Frames are numbered from 1 across all repetitions: the first sample of a second run
            // would be frame 601.
            std::printf(
                "scene %s, %zu frames: median frame %s ms, max %s ms at frame %ld (%lld "
                "entities at the end)\n",
                scene, s->seconds.size(), bench::formatMs(bench::median(s->seconds)).c_str(),
                bench::formatMs(*most).c_str(), long(most - s->seconds.begin()) + 1, s->count);
        }
    });
}
