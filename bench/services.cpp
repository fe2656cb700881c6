// The services' share of a frame: the ads manager's connectivity pass over N "AdButton" buttons
// in a 2,000-entity interface scene, and the time the frame thread spends handing an analytics
// event to the desktop provider (the disk write happens on its worker).
#include <filesystem>

#include "bench/BenchSupport.h"
#include "platform/ads/SimAds.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/device/SimDevice.h"
#include "platform/io/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "services/AdsManager.h"

namespace pimpo {
namespace {

constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60;
constexpr long kSceneEntities = 2000;

std::string passKey(long n) {
    return "adbuttons/" + std::to_string(n);
}

void runPass(benchmark::State& state, long n) {
    // The services outlive the scene, whose Scripts still reach them when it goes.
    SimDevice device;
    SimAds ads(device);
    auto settings = SettingsStore::inMemory();
    bench::World world;
    Context& c = world.scene->context();
    c.device = &device;
    c.ads = &ads;
    c.settings = settings.get();
    Scene& scene = *world.scene;
    Entity* canvas = world.addCanvas();
    // Leaves fill the scene up to its fixed size: each button below adds two entities, itself and
    // its Badge, so N=100 gives 1800 leaves plus 200. The canvas and the Ads holder come on top.
    // From N=1000 up no leaf is made and the scene grows with N.
    for (long i = 0; i < kSceneEntities - n * 2; ++i) {
        Entity* e = scene.createEntity("Leaf", canvas);
        scene.addComponent<UiRect>(*e);
    }
    for (long i = 0; i < n; ++i) {
        Entity* b = scene.createEntity("Video", canvas);
        b->setTag(AdsManager::kAdButtonTag);
        scene.addComponent<UiRect>(*b);
        scene.addComponent<Image>(*b);
        scene.addComponent<CanvasGroup>(*b);
        scene.createEntity("Badge", b);
        if (i % 2 == 1) b->setActive(false);  // inactive ones are visited too
    }
    Entity* holder = scene.createEntity("Ads");
    scene.addComponent<AdsManager>(*holder);
    // Two frames run untimed, so start-up work of the new scene stays out of the samples.
    scene.frame(kStep);
    scene.frame(kStep);

    bench::Series& s = bench::series(passKey(n));
    std::vector<double> frames;
    frames.reserve(kFrames);
    long frame = 0;
    for (auto _ : state) {
        // The counter is raised before the test, so frames 1 to 59 are online, 60 to 119 offline,
        // 120 to 179 online again. The samples thus hold steady frames as well as those where the
        // state flips.
        device.setReachable(++frame % 120 < 60);  // a second online, a second offline
        const auto t0 = bench::Clock::now();
        scene.frame(kStep);
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        frames.push_back(dt);
    }
    // Samples are appended, so repeated runs of one size pool in the series, while the counters
    // below describe this run alone.
    s.seconds.insert(s.seconds.end(), frames.begin(), frames.end());
    // Assigned and not added, since it is the button count and must not grow with repeated runs.
    s.count = n;
    state.counters["median_ms"] = bench::median(frames) * 1e3;
    state.counters["max_ms"] = bench::maximum(frames) * 1e3;
}

void runSend(benchmark::State& state, long) {
    const auto dir = std::filesystem::temp_directory_path() / "pimpo-bench-analytics";
    // Leftovers of an earlier run go first, so each run starts with a new database.
    std::filesystem::remove_all(dir);
    SimDevice device;
    Log log;
    log.setEcho(false);
    bench::Series& s = bench::series("analytics/send");
    {
        // The inner block ends the provider's life before its folder is removed below; the device
        // and the log, declared earlier, outlive it.
        DesktopAnalytics analytics(dir / "analytics.db", device, &log);
        std::vector<double> calls;
        for (auto _ : state) {
            const auto t0 = bench::Clock::now();
            analytics.send("menu_open");
            const double dt = bench::secondsSince(t0);
            state.SetIterationTime(dt);
            calls.push_back(dt);
        }
        // Outside the timed loop, so the flush adds nothing to the cost measured per send.
        analytics.flush();
        s.seconds.insert(s.seconds.end(), calls.begin(), calls.end());
        s.count += long(calls.size());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const std::vector<long> sizes = bench::takeSizes(argc, argv, {10, 100});
    for (long n : sizes) bench::registerTimed(passKey(n), runPass, n, kFrames);
    // The 0L fills the size parameter, which runSend ignores. Manual time makes the library use
    // the values given to SetIterationTime, leaving the bookkeeping around each send out.
    benchmark::RegisterBenchmark("analytics/send", runSend, 0L)
        ->UseManualTime()
        ->Iterations(20000)
        ->Unit(benchmark::kMicrosecond);
    return bench::runAndSummarize(argc, argv, [&] {
        for (long n : sizes) {
            const bench::Series* s = bench::findSeries(passKey(n));
            // A size whose benchmark did not run has no series and gets no line.
            if (s == nullptr) continue;
            std::printf(
                "adbuttons N=%ld in %ld entities: median frame %s ms, max %s ms, %zu frames\n", n,
                kSceneEntities, bench::formatMs(bench::median(s->seconds)).c_str(),
                bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size());
        }
        if (const bench::Series* s = bench::findSeries("analytics/send")) {
            std::printf(
                "analytics send on the frame thread: median %.2f us, max %.1f us, %lld events\n",
                bench::median(s->seconds) * 1e6, bench::maximum(s->seconds) * 1e6, s->count);
        }
    });
}
