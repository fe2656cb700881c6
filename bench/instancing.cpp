// Instantiating an interface Template (root, groups, rows, image and text leaves) into a running
// scene under its canvas. Only the instantiate call is timed; removing the copy is not.
#include "bench/BenchSupport.h"

namespace pimpo {
namespace {

constexpr int kIterations = 300;
constexpr float kStep = 1.0f / 60;

std::string key(long n) {
    return "instancing/" + std::to_string(n);
}

void runInstancing(benchmark::State& state, long n) {
    bench::World world;
    Scene& scene = *world.scene;
    Entity* canvas = world.addCanvas();
    const TemplateRef templ{bench::interfacePrototype(n), "bench"};
    // Taken after the canvas is added and before the first copy, so the later subtraction leaves
    // only what one instantiate adds.
    const size_t before = scene.entityCount();
    scene.frame(kStep);

    bench::Series& s = bench::series(key(n));
    std::vector<double> samples;
    samples.reserve(kIterations);
    size_t made = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        Entity* copy = scene.instantiate(templ, canvas);
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        samples.push_back(dt);
        // The copy must still exist when it is counted, so this comes before destroy.
        made = scene.entityCount() - before;
        scene.destroy(copy);
        // A frame carries out removals. Running one here, after the clock was read, clears the old
        // copy before the next is made.
        scene.frame(kStep);
    }
    // Appending keeps the samples of earlier runs of this size for the printed summary, while the
    // counters below use this run alone.
    s.seconds.insert(s.seconds.end(), samples.begin(), samples.end());
    s.count = (long long)made;
    const double med = bench::median(samples);
    state.counters["median_ms"] = med * 1e3;
    // A median of 0.002 s for 2000 entities gives 0.002 * 1e9 / 2000 = 1000 ns. A count of zero
    // divides by 1 instead.
    state.counters["ns_per_entity"] = med * 1e9 / double(made ? made : 1);
    state.counters["entities"] = double(made);
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const std::vector<long> sizes = bench::takeSizes(argc, argv, {2000});
    for (long n : sizes) {
        bench::registerTimed(key(n), runInstancing, n, kIterations);
    }
    return bench::runAndSummarize(argc, argv, [&] {
        for (long n : sizes) {
            // A size whose benchmark was filtered out has no series and prints no line.
            const bench::Series* s = bench::findSeries(key(n));
            if (s == nullptr) continue;
            const double med = bench::median(s->seconds);
            std::printf(
                "instancing N=%ld median instantiate %s ms (%.0f ns per entity), "
                "max %s ms, %zu copies of %lld entities\n",
                n, bench::formatMs(med).c_str(), med * 1e9 / double(s->count ? s->count : 1),
                bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size(), s->count);
        }
    });
}
