// The main menu: the frame time of the shipped menu scene played with bench/inputs/Menu.json (the
// language panel opened, Italian chosen, the music switched off and on, English chosen again) for
// 600 frames, and its offscreen render at 1280 x 720 with the panel closed and open. Prints the
// median and the longest frame of each.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bench/BenchSupport.h"
#include "game/Simulator.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"

namespace pimpo {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr long kFrames = 600, kDraws = 200;
const std::filesystem::path kSource(PIMPO_SOURCE_DIR);

nlohmann::json menuInput(double seconds) {
    nlohmann::json input = nlohmann::json::parse(std::ifstream(kSource / "bench/inputs/Menu.json"));
    input["scene"] = "Menu";
    input["seconds"] = seconds;
    input["screen"] = {kWidth, kHeight};
    return input;
}

std::unique_ptr<Simulator> simulator(double seconds, benchmark::State& state) {
    auto created = Simulator::create(menuInput(seconds), kSource / "content");
    if (auto* err = std::get_if<std::string>(&created)) {
        state.SkipWithError(err->c_str());
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Simulator>>(created));
}

void runFrames(benchmark::State& state, long) {
    auto sim = simulator(double(kFrames + 2) / 60, state);
    if (!sim) return;
    sim->step();
    sim->step();  // past the first frame's start hooks
    bench::Series& s = bench::series("frame");
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        sim->step();
        const double t = bench::secondsSince(start);
        s.seconds.push_back(t);
        state.SetIterationTime(t);
    }
}

// The menu at `at` seconds of the input, drawn over and over; `panelOpen` is checked, so a changed
// scene cannot silently time a different picture.
void runDraw(benchmark::State& state, double at, bool panelOpen, const std::string& key) {
    auto sim = simulator(at + 1, state);
    if (!sim) return;
    while (sim->clock() < at) sim->step();
    const Entity* window = sim->engine().scene().find("Canvas/LangPanel/Window");
    if (!window || window->activeSelf() != panelOpen) {
        state.SkipWithError("the language panel is not as expected");
        return;
    }
    auto created = OffscreenTarget::create(kWidth, kHeight);
    if (auto* err = std::get_if<std::string>(&created)) {
        state.SkipWithError(err->c_str());
        return;
    }
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(created);
    Renderer renderer(target.renderer(), kSource / "content", nullptr);
    renderer.draw(sim->engine().scene());  // the first frame loads the pictures and fonts
    bench::Series& s = bench::series(key);
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        renderer.draw(sim->engine().scene());
        const double t = bench::secondsSince(start);
        s.seconds.push_back(t);
        state.SetIterationTime(t);
    }
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    bench::registerTimed("menu/frame", runFrames, 0, kFrames);
    bench::registerTimed(
        "menu/render", [](benchmark::State& s, long) { runDraw(s, 0.9, false, "render"); }, 0,
        kDraws);
    bench::registerTimed(
        "menu/render_panel_open",
        [](benchmark::State& s, long) { runDraw(s, 1.6, true, "render_panel_open"); }, 0, kDraws);
    return bench::runAndSummarize(argc, argv, [] {
        if (const bench::Series* s = bench::findSeries("frame"); s && !s->seconds.empty()) {
            const auto longest = std::max_element(s->seconds.begin(), s->seconds.end());
            std::printf("menu frame: the longest is frame %ld of the run\n",
                        long(longest - s->seconds.begin()) + 3);
        }
        for (const char* key : {"frame", "render", "render_panel_open"}) {
            const bench::Series* s = bench::findSeries(key);
            if (s == nullptr) continue;
            std::printf("menu %s at %dx%d: median %s ms, max %s ms, %zu samples\n", key, kWidth,
                        kHeight, bench::formatMs(bench::median(s->seconds)).c_str(),
                        bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size());
        }
    });
}
