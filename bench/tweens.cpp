// N interface elements of 32 x 32 canvas units, each running a repeating chain of three tweens one
// after another (anchored position by up to 120 units, scale 1 -> 1.5, image alpha 1 -> 0.25,
// each 0.2 to 0.6 s): the cost of the tween phase. Goal: at most 2 ms per frame at N = 20,000.
// Also counts heap allocations during the measured frames (the goal is none).
#include "platform/tween/Tweens.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "bench/BenchSupport.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace pimpo {
namespace {

constexpr int kFrames = 600;
constexpr int kWarmupFrames = 180;  // every chain has run at least once: storage at its steady size
constexpr float kStep = 1.0f / 60;

struct Element {
    Ref<UiRect> rect;
    EntityRef entity;
    Ref<Image> image;
    Vec2 home;
};

struct Board {
    bench::World world;
    std::vector<Element> elements;
    long long chains = 0;

    float seconds() { return world.random.range(0.2f, 0.6f); }

    // One chain; when it completes the element is reset and the next chain starts.
    void startChain(uint32_t i, float delay) {
        Element& el = elements[i];
        const float angle = world.random.range(0.0f, 6.2831853f);
        const float distance = world.random.range(0.0f, 120.0f);
        const Vec2 to = el.home + Vec2{std::cos(angle), std::sin(angle)} * distance;
        TweenSequence seq = sequence(*world.scene);
        if (delay > 0) seq.appendInterval(delay);
        seq.append(moveAnchored(el.rect, to, seconds()))
            .append(scaleTo(el.entity, {1.5f, 1.5f, 1}, seconds()))
            .append(fade(el.image, 0.25f, seconds()))
            .onComplete([this, i] {
                ++chains;
                Element& e = elements[i];
                if (Entity* entity = e.entity.get()) entity->setLocalScale({1, 1, 1});
                if (Image* image = e.image.get()) image->color.a = 1;
                startChain(i, 0);
            });
    }

    explicit Board(long n) {
        Scene& scene = *world.scene;
        Entity* canvas = world.addCanvas();
        elements.reserve(size_t(n));
        for (long i = 0; i < n; ++i) {
            Entity* e = scene.createEntity("Element", canvas);
            auto* rect = scene.addComponent<UiRect>(*e);
            rect->sizeDelta = {32, 32};
            const Vec2 home{world.random.range(-800.0f, 800.0f),
                            world.random.range(-400.0f, 400.0f)};
            rect->setAnchoredPosition(home);
            auto* image = scene.addComponent<Image>(*e);
            elements.push_back({rect, e, image, home});
        }
        // Random phases: each first chain waits up to one chain's longest length.
        for (uint32_t i = 0; i < elements.size(); ++i)
            startChain(i, world.random.range(0.0f, 1.8f));
    }
};

std::string key(long n) {
    return "tweens/" + std::to_string(n);
}

// Allocations during the measured frames, per size.
std::vector<std::pair<long, long long>> gAllocationsBySize;

long long allocationsFor(long n) {
    long long total = 0;
    for (auto& [size, count] : gAllocationsBySize) total += size == n ? count : 0;
    return total;
}

void runTweens(benchmark::State& state, long n) {
    Board board(n);
    Scene& scene = *board.world.scene;
    for (int i = 0; i < kWarmupFrames; ++i) scene.frame(kStep);

    bench::Series& s = bench::series(key(n));
    std::vector<double> frames;
    frames.reserve(kFrames);
    const long long chainsBefore = board.chains;
    gAllocations = 0;
    for (auto _ : state) {
        gCounting = true;
        const auto t0 = bench::Clock::now();
        scene.frame(kStep);
        const double dt = bench::secondsSince(t0);
        gCounting = false;
        state.SetIterationTime(dt);
        frames.push_back(dt);
    }
    gAllocationsBySize.emplace_back(n, gAllocations.load());
    s.seconds.insert(s.seconds.end(), frames.begin(), frames.end());
    s.count += board.chains - chainsBefore;
    const double med = bench::median(frames);
    state.counters["median_ms"] = med * 1e3;
    state.counters["max_ms"] = bench::maximum(frames) * 1e3;
    state.counters["tweens"] = double(tweens(scene).activeTweens());
    state.counters["allocs_per_frame"] = double(gAllocations) / double(frames.size());
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const std::vector<long> sizes = bench::takeSizes(argc, argv, {1000, 5000, 20000});
    for (long n : sizes) {
        bench::registerTimed(key(n), runTweens, n, kFrames);
    }
    return bench::runAndSummarize(argc, argv, [&] {
        for (long n : sizes) {
            const bench::Series* s = bench::findSeries(key(n));
            if (s == nullptr) continue;
            const double med = bench::median(s->seconds);
            // A chain lasts 1.2 s on average, so each element completes about 0.83 chains a second.
            const double expected = double(n) * double(s->seconds.size()) * kStep / 1.2;
            std::printf(
                "tweens N=%ld median frame %s ms (%.1f ns per element), max %s ms, "
                "%zu frames, %lld chains completed (expected about %.0f), "
                "%lld allocations in measured frames\n",
                n, bench::formatMs(med).c_str(), med * 1e9 / double(n),
                bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size(), s->count,
                expected, allocationsFor(n));
        }
    });
}
