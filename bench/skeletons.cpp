// Fifty kittens of the shipped skeleton (content/skeletons/kitten.json) playing their idle and eat
// animations in one canvas, posed and drawn offscreen at 1280 x 720 through SDL's software
// renderer. Times the posing alone (50 poses) and whole frames (advance, pose and draw), and
// prints the medians and maxima per frame and per kitten.
#include <filesystem>

#include "bench/BenchSupport.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"

namespace pimpo {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kKittens = 50;
constexpr long kFrames = 300;
const std::filesystem::path kContent = std::filesystem::path(PIMPO_SOURCE_DIR) / "content";

// The scene both benchmarks share in form, though each builds its own. The pointers do not own
// their components: the scene in `w` does, so they are good only as long as it lives and no kitten
// is destroyed.
struct Kittens {
    bench::World w;
    std::vector<SkeletalAnimation*> kittens;

    Kittens() {
        w.screen = {kWidth, kHeight};
        w.scene->addSystem(std::make_unique<MediaSystem>(kContent, &w.log));
        Entity* canvas = w.addCanvas();
        canvas->get<Canvas>()->fitToCamera();
        for (int i = 0; i < kKittens; ++i) {
            Entity* e = w.scene->createEntity("Kitten" + std::to_string(i), canvas);
            auto* r = w.scene->addComponent<UiRect>(*e);
            r->sizeDelta = {180, 200};
            // Ten columns by five rows, around the middle in x. The integer division picks the
            // row: kitten 23 is column 3, row 2, and lands at (-270, -100).
            r->setAnchoredPosition({float(i % 10) * 180 - 810, float(i / 10) * 200 - 500});
            e->setLocalScale({0.42f, 0.42f, 1});
            auto* s = w.scene->addComponent<SkeletalAnimation>(*e);
            s->skeleton = "skeletons/kitten.json";
            // Even kittens eat and odd ones idle, 25 of each, so a sample mixes both animations.
            s->setAnimation(0, i % 2 ? "idle" : "eat", true);
            kittens.push_back(s);
        }
        // One short frame of 0.025 s runs here, before either benchmark starts its clock.
        w.scene->frame(0.25f * 0.1f);
    }
};

void runPose(benchmark::State& state, long) {
    Kittens k;
    // One pose object serves all the calls, so constructing it is not part of the timed stretch.
    SkeletonPose pose;
    size_t parts = 0;
    bench::Series& s = bench::series("pose");
    for (auto _ : state) {
        // The animations advance before the clock starts, so each sample poses a new moment but
        // holds the posing alone.
        k.w.scene->frame(1.0f / 60);
        const auto start = bench::Clock::now();
        for (const SkeletalAnimation* kitten : k.kittens) {
            kitten->pose(pose);
            parts += pose.parts.size();
        }
        const double t = bench::secondsSince(start);
        s.seconds.push_back(t);
        state.SetIterationTime(t);
    }
    // Makes the sum count as used, so the compiler cannot drop it as dead.
    benchmark::DoNotOptimize(parts);
    // Average parts per frame over all kittens, rounded down: 45000 parts in 300 frames would give
    // 150. The lower bound of 1 avoids dividing by zero when there are no samples.
    s.count = long(parts / std::max<size_t>(1, s.seconds.size()));
}

void runFrame(benchmark::State& state, long) {
    Kittens k;
    auto created = OffscreenTarget::create(kWidth, kHeight);
    // On failure `created` holds the error text instead of a target. Returning before the series
    // is made also keeps this benchmark out of the summary.
    if (auto* err = std::get_if<std::string>(&created)) {
        state.SkipWithError(err->c_str());
        return;
    }
    // Only a reference: `created` keeps ownership and, being declared before the renderer, is
    // destroyed after it.
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(created);
    Renderer renderer(target.renderer(), kContent, &k.w.log);
    renderer.draw(*k.w.scene);  // the first frame loads the pictures
    bench::Series& s = bench::series("frame");
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        k.w.scene->frame(1.0f / 60);
        renderer.draw(*k.w.scene);
        const double t = bench::secondsSince(start);
        s.seconds.push_back(t);
        state.SetIterationTime(t);
    }
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    bench::registerTimed("skeletons/pose_50_kittens", runPose, 0, kFrames);
    bench::registerTimed("skeletons/frame_50_kittens", runFrame, 0, kFrames);
    return bench::runAndSummarize(argc, argv, [] {
        for (const char* key : {"pose", "frame"}) {
            const bench::Series* s = bench::findSeries(key);
            if (s == nullptr) continue;
            const double med = bench::median(s->seconds), most = bench::maximum(s->seconds);
            // formatMs takes seconds and prints milliseconds, so the extra factor of 1000 yields
            // microseconds: a 0.01 s median over 50 kittens prints as 200 us each. Only runPose
            // sets the count, so the "frame" line ends without the pictures part.
            std::printf(
                "skeletons %s, %d kittens at %dx%d: median %s ms (%s us per kitten), max "
                "%s ms (%s us per kitten)%s\n",
                key, kKittens, kWidth, kHeight, bench::formatMs(med).c_str(),
                bench::formatMs(med * 1000 / kKittens).c_str(), bench::formatMs(most).c_str(),
                bench::formatMs(most * 1000 / kKittens).c_str(),
                s->count ? (", " + std::to_string(s->count) + " pictures posed per frame").c_str()
                         : "");
        }
    });
}
