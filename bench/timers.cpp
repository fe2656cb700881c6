// N entities, each with a countdown Script: the cost of the per-frame hook loop.
#include <cmath>

#include "bench/BenchSupport.h"

namespace pimpo {
namespace {

long long gFirings = 0;

// Counts down scaled time; on reaching zero it fires and rearms with its own random period. The
// first countdown starts at a random phase so that the firings spread evenly over time.
class Countdown : public Script {
public:
    float period = 1;
    float remaining = 1;

    static void describe(TypeBuilder<Countdown>& t) {
        t.name("BenchCountdown")
            .field("period", &Countdown::period)
            .internal("remaining", &Countdown::remaining);
    }

    void awake() override {
        period = context().random->range(0.5f, 2.0f);
        remaining = context().random->range(0.0f, period);
    }
    void update() override {
        remaining -= time().deltaTime;
        if (remaining <= 0) {
            remaining += period;
            ++gFirings;
        }
    }
};

constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60;

std::string key(long n) {
    return "timers/" + std::to_string(n);
}

void runTimers(benchmark::State& state, long n) {
    bench::World world;
    Scene& scene = *world.scene;
    Entity* holder = scene.createEntity("Timers");
    for (long i = 0; i < n; ++i) {
        Entity* e = scene.createEntity("Timer", holder);
        scene.addComponent<Countdown>(*e);
    }
    // The first frame runs every start hook; the steady state is what is measured.
    scene.frame(kStep);
    scene.frame(kStep);

    bench::Series& s = bench::series(key(n));
    std::vector<double> frames;
    frames.reserve(kFrames);
    gFirings = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        scene.frame(kStep);
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        frames.push_back(dt);
    }
    s.seconds.insert(s.seconds.end(), frames.begin(), frames.end());
    s.count += gFirings;
    const double med = bench::median(frames);
    state.counters["median_ms"] = med * 1e3;
    state.counters["max_ms"] = bench::maximum(frames) * 1e3;
    state.counters["ns_per_script"] = med * 1e9 / double(n);
    state.counters["firings"] = double(gFirings);
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const std::vector<long> sizes = bench::takeSizes(argc, argv, {1000, 10000, 50000});
    for (long n : sizes) {
        bench::registerTimed(key(n), runTimers, n, kFrames);
    }
    return bench::runAndSummarize(argc, argv, [&] {
        for (long n : sizes) {
            const bench::Series* s = bench::findSeries(key(n));
            if (s == nullptr) continue;
            const double med = bench::median(s->seconds);
            // Periods uniform in [0.5, 2] s fire ln(4)/1.5 times a second on average.
            const double expected =
                double(n) * double(s->seconds.size()) * kStep * std::log(4.0) / 1.5;
            std::printf(
                "timers N=%ld median frame %s ms (%.1f ns per script), max %s ms, "
                "%zu frames, %lld firings (expected about %.0f)\n",
                n, bench::formatMs(med).c_str(), med * 1e9 / double(n),
                bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size(), s->count,
                expected);
        }
    });
}
