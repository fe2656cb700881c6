// Tween churn: every frame each of N elements gets a new rotation tween that replaces the one it
// got the frame before (as a pulsing dot rebuilt every frame, or a dragged piece turning towards
// its outline on every move). The replaced tween is retired through its handle (`Tween::kill`),
// so the runner holds N tweens however long it runs. 216,000 frames (an hour at 60 Hz) at
// N = 1,000; the medians of the first and the last 10,000 frames and the resident memory at both
// points show whether anything grows. Goal: last median within 10% of the first, memory flat
// within 1 MB, median <= 0.5 ms.
//
// A second, shorter series leaves the replaced tweens running (no kill): each element then carries
// one tween per frame of the tween's 0.3 s, all writing the same angle.
//
//     bench_tween_churn [N]
#include <fstream>

#include "bench/BenchSupport.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"

namespace pimpo {
namespace {

constexpr long kFrames = 216000;
constexpr long kWindow = 10000;
constexpr long kUnretiredFrames = 20000;
constexpr float kStep = 1.0f / 60;
constexpr float kTurnSeconds = 0.3f;

long residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

struct Churn {
    bench::World world;
    std::vector<EntityRef> elements;
    std::vector<Tween> turns;
    long frame = 0;

    explicit Churn(long n) {
        Entity* canvas = world.addCanvas();
        for (long i = 0; i < n; ++i) {
            Entity* e = world.scene->createEntity("Element", canvas);
            e->setLocalPosition({float(i % 40) * 40 - 800, float(i / 40) * 40 - 500, 0});
            elements.emplace_back(e);
        }
        turns.resize(size_t(n));
        tweens(*world.scene);
    }

    void step(bool retire) {
        for (size_t i = 0; i < elements.size(); ++i) {
            // Each frame a new target angle, as a finger moving around the outline would give.
            const float angle = float((frame * 7 + long(i) * 13) % 360);
            if (retire) turns[i].kill();
            turns[i] = rotate(elements[i], {0, 0, angle}, kTurnSeconds, RotateMode::Fast);
        }
        world.scene->frame(kStep);
        ++frame;
    }
};

long gFirstKiB = 0, gLastKiB = 0;
size_t gActiveRetired = 0, gActiveUnretired = 0;

void retired(benchmark::State& state, long n) {
    Churn churn(n);
    bench::Series& s = bench::series("retired");
    // The samples' own storage is written through once before anything is measured, so the
    // resident figures are the engine's.
    const size_t first = s.seconds.size();
    s.seconds.resize(first + size_t(kFrames), 0.0);
    size_t at = first;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        churn.step(true);
        const double took = bench::secondsSince(start);
        state.SetIterationTime(took);
        s.seconds[at++] = took;
        if (churn.frame == kWindow) gFirstKiB = residentKiB();
    }
    s.seconds.resize(at);
    gLastKiB = residentKiB();
    gActiveRetired = tweens(*churn.world.scene).activeTweens();
}

void unretired(benchmark::State& state, long n) {
    Churn churn(n);
    bench::Series& s = bench::series("unretired");
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        churn.step(false);
        const double took = bench::secondsSince(start);
        state.SetIterationTime(took);
        s.seconds.push_back(took);
    }
    gActiveUnretired = tweens(*churn.world.scene).activeTweens();
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const long n = bench::takeSizes(argc, argv, {1000}).front();
    bench::registerTimed("churn/retired/" + std::to_string(n), retired, n, kFrames);
    bench::registerTimed("churn/unretired/" + std::to_string(n), unretired, n, kUnretiredFrames);
    return bench::runAndSummarize(argc, argv, [n] {
        if (const bench::Series* s = bench::findSeries("retired")) {
            const auto& v = s->seconds;
            const long w = std::min<long>(kWindow, long(v.size()) / 2);
            const std::vector<double> first(v.begin(), v.begin() + w), last(v.end() - w, v.end());
            const double a = bench::median(first), b = bench::median(last);
            std::printf(
                "tween_churn N=%ld retired: %zu frames; median first %ld %s ms, last %ld %s ms "
                "(%+.1f%%); resident %ld KiB after frame %ld, %ld KiB at the end (%+ld KiB); "
                "%zu tweens running at the end\n",
                n, v.size(), w, bench::formatMs(a).c_str(), w, bench::formatMs(b).c_str(),
                a > 0 ? (b / a - 1) * 100 : 0.0, gFirstKiB, kWindow, gLastKiB, gLastKiB - gFirstKiB,
                gActiveRetired);
        }
        if (const bench::Series* s = bench::findSeries("unretired")) {
            std::printf(
                "tween_churn N=%ld unretired: %zu frames; median %s ms; %zu tweens running "
                "at the end\n",
                n, s->seconds.size(), bench::formatMs(bench::median(s->seconds)).c_str(),
                gActiveUnretired);
        }
    });
}
