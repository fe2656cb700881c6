// The frames of the catching and cutting games (ToothBrushing, GermCatching, CollectingFruit,
// FruitSlicing, CarRunner) played with their scripted input (bench/inputs/<Scene>.json) through
// the simulator: 600 frames of 1/60 s after the scene is loaded, each sample one engine frame
// (input, Scripts, tweens, physics, removals; no drawing). Medians and maxima per scene; the
// maximum is what a child would feel as a hitch (streamed road stretches, cuts, spawns).
#include <fstream>

#include "bench/BenchSupport.h"
#include "game/Simulator.h"

namespace pimpo {
namespace {

constexpr long kFrames = 600;
const std::filesystem::path kRoot = std::filesystem::path(PIMPO_SOURCE_DIR);
const char* const kScenes[] = {"ToothBrushing", "GermCatching", "CollectingFruit", "FruitSlicing",
                               "CarRunner"};

void runGame(benchmark::State& state, const char* scene) {
    nlohmann::json input{{"scene", scene}, {"frames", kFrames + 1}};
    std::ifstream file(kRoot / "bench" / "inputs" / (std::string(scene) + ".json"));
    if (file) input["events"] = nlohmann::json::parse(file)["events"];
    auto created = Simulator::create(input, kRoot / "content");
    if (auto* err = std::get_if<std::string>(&created)) {
        state.SkipWithError(err->c_str());
        return;
    }
    auto sim = std::move(std::get<std::unique_ptr<Simulator>>(created));
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        sim->step();
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        frames.push_back(dt);
    }
    bench::Series& s = bench::series(scene);
    s.seconds.insert(s.seconds.end(), frames.begin(), frames.end());
    s.count += long(sim->engine().scene().entityCount());
    state.counters["median_ms"] = bench::median(frames) * 1e3;
    state.counters["max_ms"] = bench::maximum(frames) * 1e3;
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    for (const char* scene : kScenes) {
        benchmark::RegisterBenchmark(scene, runGame, scene)
            ->UseManualTime()
            ->Iterations(kFrames)
            ->Unit(benchmark::kMillisecond);
    }
    return bench::runAndSummarize(argc, argv, [&] {
        for (const char* scene : kScenes) {
            const bench::Series* s = bench::findSeries(scene);
            if (s == nullptr) continue;
            std::printf("%s: median frame %s ms, max %s ms, %zu frames, %lld entities at the end\n",
                        scene, bench::formatMs(bench::median(s->seconds)).c_str(),
                        bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size(),
                        s->count);
        }
    });
}
