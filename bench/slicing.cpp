// Cutting pictures into pieces: N sliceable pictures on a fitted canvas, each cut once through
// its middle at a random angle. A sample is the cutting of all N (the split, the two piece
// entities with their SlicePiece, RigidBody and CircleTrigger, the handler call); the removal of
// the cut pictures and the next batch's set-up are not timed. Reported: pieces made per
// millisecond (2 N / the sample's time), as the median over the samples.
#include <cmath>

#include "bench/BenchSupport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/slicing/Sliceable.h"

namespace pimpo {
namespace {

constexpr long kSamples = 200;

std::string key(long n) {
    return "slicing/" + std::to_string(n);
}

void runSlicing(benchmark::State& state, long n) {
    bench::World world;
    Scene& scene = *world.scene;
    scene.addSystem(std::make_unique<PhysicsWorld>());
    Entity* canvas = world.addCanvas();
    canvas->setLocalScale({10.0f / 1080, 10.0f / 1080, 1});
    long long made = 0;
    std::vector<double> samples;
    samples.reserve(kSamples);
    for (auto _ : state) {
        std::vector<Sliceable*> pictures;
        pictures.reserve(size_t(n));
        for (long i = 0; i < n; ++i) {
            Entity* e = scene.createEntity("Fruit", canvas);
            auto* r = scene.addComponent<UiRect>(*e);
            r->sizeDelta = {200, 200};
            r->setAnchoredPosition(
                {world.random.range(-800.0f, 800.0f), world.random.range(-400.0f, 400.0f)});
            scene.addComponent<Image>(*e)->sprite = "sprites/fruit_apple.png";
            auto* s = scene.addComponent<Sliceable>(*e);
            s->addResultHandler(
                [&made](const SliceResult& result) { made += long(result.pieces.size()); });
            pictures.push_back(s);
        }
        std::vector<std::pair<Vec3, Vec3>> lines;
        for (Sliceable* s : pictures) {
            const float a = world.random.range(0.0f, 3.14159f);
            const Vec3 c = s->entity().worldPosition();
            const Vec3 d{std::cos(a), std::sin(a), 0};
            lines.push_back({c - d, c + d});
        }
        const auto t0 = bench::Clock::now();
        for (size_t i = 0; i < pictures.size(); ++i)
            pictures[i]->cut(lines[i].first, lines[i].second);
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        samples.push_back(dt);
        // The cut pictures go in this frame; the pieces, which would fall away, go too.
        for (Entity* e : canvas->children()) scene.destroy(e);
        scene.frame(1.0f / 60);
    }
    bench::Series& s = bench::series(key(n));
    s.seconds.insert(s.seconds.end(), samples.begin(), samples.end());
    s.count += made;
    const double med = bench::median(samples);
    state.counters["median_ms"] = med * 1e3;
    state.counters["pieces_per_ms"] = double(2 * n) / (med * 1e3);
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const std::vector<long> sizes = bench::takeSizes(argc, argv, {10, 100});
    for (long n : sizes) bench::registerTimed(key(n), runSlicing, n, kSamples);
    return bench::runAndSummarize(argc, argv, [&] {
        for (long n : sizes) {
            const bench::Series* s = bench::findSeries(key(n));
            if (s == nullptr) continue;
            const double med = bench::median(s->seconds);
            const double worst = bench::maximum(s->seconds);
            std::printf(
                "slicing N=%ld: median %s ms per batch, %.0f pieces per ms (slowest batch %.0f), "
                "%zu batches, %lld pieces\n",
                n, bench::formatMs(med).c_str(), double(2 * n) / (med * 1e3),
                double(2 * n) / (worst * 1e3), s->seconds.size(), s->count);
        }
    });
}
