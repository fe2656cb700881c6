// A child painting the wall for 90 s of simulated time: one mark per frame of dragging, about
// 5,000 marks under one parent at the end. Times every engine frame of the painting, then
// offscreen frames at 1280x720 while the painting goes on over the 5,000 marks (the StampLayer's
// kept picture), and the same marks drawn one by one for comparison.
#include <cstdio>

#include "bench/BenchSupport.h"
#include "game/Simulator.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/StampLayer.h"

namespace pimpo {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kPaintSeconds = 90;
const std::filesystem::path kContent = std::filesystem::path(PIMPO_SOURCE_DIR) / "content";

// Back-and-forth strokes over the wall (640 x 360 is its centre on a 1280 x 720 screen), each
// 1.5 s of dragging with 0.1 s lifted between them, for `seconds`.
nlohmann::json strokes(double from, double seconds) {
    nlohmann::json ev = nlohmann::json::array();
    int k = 0;
    for (double t = from; t + 1.5 < from + seconds; t += 1.6, ++k) {
        const double y = 150 + (k * 37) % 420;
        const bool right = k % 2 == 0;
        ev.push_back({{"at", t},
                      {"do", "drag"},
                      {"from", {right ? 280 : 1000, y}},
                      {"to", {right ? 1000 : 280, 570 - y * 0.5}},
                      {"duration", 1.5}});
    }
    return ev;
}

std::unique_ptr<Simulator> painting(double seconds) {
    auto created = Simulator::create({{"scene", "WallPainting"},
                                      {"seconds", seconds},
                                      {"screen", {kWidth, kHeight}},
                                      {"events", strokes(0.5, seconds - 1)}},
                                     kContent);
    if (std::get_if<std::string>(&created)) return nullptr;
    return std::move(std::get<std::unique_ptr<Simulator>>(created));
}

int marks(Simulator& sim) {
    const Entity* m = sim.engine().scene().find("Canvas/Wall/Marks");
    return m ? m->childCount() : -1;
}

void runPaint(benchmark::State& state, long) {
    for (auto _ : state) {
        auto sim = painting(kPaintSeconds);
        if (!sim) {
            state.SkipWithError("WallPainting does not start");
            return;
        }
        bench::Series& s = bench::series("paint90");
        while (!sim->finished()) {
            const auto start = bench::Clock::now();
            sim->step();
            s.seconds.push_back(bench::secondsSince(start));
        }
        s.count = marks(*sim);
        state.SetIterationTime(1);
    }
}

// Painting goes on (one step per frame, untimed) while the frames are drawn (timed).
void runRender(benchmark::State& state, bool keptPicture, const std::string& key) {
    auto sim = painting(kPaintSeconds + 30);
    if (!sim) {
        state.SkipWithError("WallPainting does not start");
        return;
    }
    while (sim->clock() < kPaintSeconds) sim->step();
    auto created = OffscreenTarget::create(kWidth, kHeight);
    if (auto* err = std::get_if<std::string>(&created)) {
        state.SkipWithError(err->c_str());
        return;
    }
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(created);
    Renderer renderer(target.renderer(), kContent, nullptr);
    if (auto* layer = sim->engine().scene().find("Canvas/Wall/Marks")->get<StampLayer>())
        layer->setEnabled(keptPicture);
    renderer.draw(sim->engine().scene());
    bench::Series& s = bench::series(key);
    for (auto _ : state) {
        sim->step();
        const auto start = bench::Clock::now();
        renderer.draw(sim->engine().scene());
        const double t = bench::secondsSince(start);
        s.seconds.push_back(t);
        state.SetIterationTime(t);
    }
    s.count = marks(*sim);
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    bench::registerTimed("stamps/paint_90s_engine_frames", runPaint, 0, 1);
    bench::registerTimed(
        "stamps/render_1280x720_kept_picture",
        [](benchmark::State& s, long) { runRender(s, true, "render_kept"); }, 0, 300);
    bench::registerTimed(
        "stamps/render_1280x720_one_by_one",
        [](benchmark::State& s, long) { runRender(s, false, "render_direct"); }, 0, 30);
    return bench::runAndSummarize(argc, argv, [] {
        if (const bench::Series* s = bench::findSeries("paint90"))
            std::printf(
                "stamps paint 90 s: %lld marks, engine frame median %s ms, max %s ms, %zu frames\n",
                s->count, bench::formatMs(bench::median(s->seconds)).c_str(),
                bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size());
        for (const char* key : {"render_kept", "render_direct"}) {
            const bench::Series* s = bench::findSeries(key);
            if (s == nullptr) continue;
            const double median = bench::median(s->seconds);
            std::printf(
                "stamps %s at %dx%d over %lld marks: median frame %s ms (%.0f fps), max %s ms\n",
                key, kWidth, kHeight, s->count, bench::formatMs(median).c_str(),
                median > 0 ? 1 / median : 0.0, bench::formatMs(bench::maximum(s->seconds)).c_str());
        }
    });
}
