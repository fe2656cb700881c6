// Every scene of content/build.json played through the simulator for 600 frames of 1/60 s, with
// the scripted input of bench/inputs/<SceneName>.json (its events, settings and device; probes are
// ignored) when that file exists, else with no input. The sample is one engine frame as the
// simulator runs it: input, start hooks, Scripts, delayed calls, Routines, tweens, media, physics,
// removals, the staging and swap of a scene read on a worker (as in the game). Nothing is drawn.
// Goal per scene: median <= 0.8 ms, maximum
// <= 2 ms. A scene that cannot be played prints an error line; the others still run.
//
//     bench_scenes [--benchmark_filter=Demo]
#include <fstream>
#include <map>
#include <thread>

#include "bench/BenchSupport.h"
#include "game/Engine.h"
#include "game/Simulator.h"
#include "platform/io/BuildList.h"

namespace pimpo {
namespace {

using nlohmann::json;

constexpr long kFrames = 600;
constexpr auto kWorkerTime = std::chrono::milliseconds(1);

struct Played {
    std::string name;
    std::string error;   // why it could not be played
    std::string inputs;  // "bench/inputs/X.json" or "no input"
};

std::vector<Played>& played() {
    static std::vector<Played> p;
    return p;
}

// The simulator input for one scene: its bench input file's events, settings and device.
json inputFor(const std::string& scene, std::string& from, std::string& error) {
    // Scene loads on worker threads, as in the game (the simulator's deterministic mode would read
    // and parse the next scene inside one frame). Between frames the worker gets 1 ms, untimed,
    // of the 16.7 ms a frame lasts in the game.
    json input{{"scene", scene}, {"frames", kFrames}, {"dt", 1.0 / 60}, {"loadFrames", 0}};
    const std::filesystem::path file =
        std::filesystem::path(PIMPO_SOURCE_DIR) / "bench" / "inputs" / (scene + ".json");
    from = "no input";
    std::ifstream in(file);
    if (!in) return input;
    const json given = json::parse(in, nullptr, false);
    if (!given.is_object()) {
        error = file.string() + " is not a JSON object";
        return input;
    }
    for (const char* key : {"events", "settings", "device", "screen", "seed"}) {
        if (given.contains(key)) input[key] = given[key];
    }
    from = "bench/inputs/" + scene + ".json";
    return input;
}

void playScene(benchmark::State& state, size_t index) {
    Played& p = played()[index];
    bench::Series& s = bench::series(p.name);
    std::string from, error;
    const json input = inputFor(p.name, from, error);
    p.inputs = from;
    if (!error.empty()) {
        p.error = error;
        state.SkipWithError(error.c_str());
        for (auto _ : state) state.SetIterationTime(0);
        return;
    }
    std::unique_ptr<Simulator> sim;
    try {
        auto created = Simulator::create(input, defaultContentRoot());
        if (auto* err = std::get_if<std::string>(&created))
            p.error = *err;
        else
            sim = std::move(std::get<std::unique_ptr<Simulator>>(created));
    } catch (const std::exception& e) {
        p.error = e.what();
    }
    if (!sim) {
        state.SkipWithError(p.error.c_str());
        for (auto _ : state) state.SetIterationTime(0);
        return;
    }
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        sim->step();
        const double took = bench::secondsSince(start);
        state.SetIterationTime(took);
        s.seconds.push_back(took);
        std::this_thread::sleep_for(kWorkerTime);
    }
    s.count = long(sim->engine().scene().entityCount());
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const std::filesystem::path content = defaultContentRoot();
    auto build = BuildList::load(content);
    if (!build.ok()) {
        std::printf("bench_scenes: %s\n", build.error().text().c_str());
        return 1;
    }
    for (int i = 0; i < build.value().size(); ++i)
        played().push_back({build.value().name(i), "", ""});
    for (size_t i = 0; i < played().size(); ++i) {
        benchmark::RegisterBenchmark(("scene/" + played()[i].name).c_str(),
                                     [i](benchmark::State& st) { playScene(st, i); })
            ->UseManualTime()
            ->Iterations(kFrames)
            ->Unit(benchmark::kMillisecond);
    }
    return bench::runAndSummarize(argc, argv, [] {
        for (const Played& p : played()) {
            if (!p.error.empty()) {
                std::printf("%-12s error: %s\n", p.name.c_str(), p.error.c_str());
                continue;
            }
            const bench::Series* s = bench::findSeries(p.name);
            if (s == nullptr) continue;  // filtered out
            const auto worst = std::max_element(s->seconds.begin(), s->seconds.end());
            std::printf(
                "%-12s median %.4f ms  max %.3f ms (frame %ld)  (%zu frames, %s, %lld "
                "entities at the end)\n",
                p.name.c_str(), bench::median(s->seconds) * 1e3, *worst * 1e3,
                long(worst - s->seconds.begin()) % kFrames, s->seconds.size(), p.inputs.c_str(),
                s->count);
        }
    });
}
