// Offscreen frames at 1280 x 720 through SDL's software renderer: a generated interface of 300
// images (plain, tinted, part-filled, rotated) and 50 labels, the shipped start-up scene, and the
// shipped demo game at two moments: mid-game (the fish held on its way to the kitten) and during
// the closing steps (shine, confetti, check mark). Prints the median frame time of each.
#include <filesystem>

#include "bench/BenchSupport.h"
#include "game/Simulator.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Raycast.h"

namespace pimpo {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kImages = 300, kLabels = 50;
constexpr long kFrames = 200;

void buildInterface(bench::World& w) {
    w.screen = {kWidth, kHeight};
    Entity* canvas = w.addCanvas();
    canvas->get<Canvas>()->fitToCamera();
    for (int i = 0; i < kImages; ++i) {
        Entity* e = w.scene->createEntity("Image" + std::to_string(i), canvas);
        auto* r = w.scene->addComponent<UiRect>(*e);
        r->sizeDelta = {float(60 + i % 7 * 20), float(40 + i % 5 * 20)};
        r->setAnchoredPosition({float(i % 20 * 90 - 860), float(i / 20 * 68 - 500)});
        if (i % 6 == 0) e->setLocalEuler({0, 0, float(i % 90)});
        auto* img = w.scene->addComponent<Image>(*e);
        img->color = Color{float(i % 3) / 2, float(i % 5) / 4, 0.6f, i % 4 == 0 ? 0.5f : 1};
        if (i % 10 == 0) {
            img->fillAmount = 0.6f;
            img->fillMethod = i % 20 == 0 ? Image::kFillRadial : Image::kFillHorizontal;
        }
    }
    for (int i = 0; i < kLabels; ++i) {
        Entity* e = w.scene->createEntity("Label" + std::to_string(i), canvas);
        auto* r = w.scene->addComponent<UiRect>(*e);
        r->sizeDelta = {300, 60};
        r->setAnchoredPosition({float(i % 5 * 360 - 720), float(i / 5 * 100 - 480)});
        auto* t = w.scene->addComponent<Text>(*e);
        t->text =
            i % 2 ? "Привет, котёнок " + std::to_string(i) : "Score " + std::to_string(i * 10);
        t->fontSize = 30 + i % 3 * 6;
    }
}

void timeFrames(benchmark::State& state, Scene& scene, const std::filesystem::path& content,
                const std::string& key) {
    auto created = OffscreenTarget::create(kWidth, kHeight);
    if (auto* err = std::get_if<std::string>(&created)) {
        state.SkipWithError(err->c_str());
        return;
    }
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(created);
    Renderer renderer(target.renderer(), content, scene.context().log);
    renderer.draw(scene);  // the first frame loads fonts and labels
    bench::Series& s = bench::series(key);
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        renderer.draw(scene);
        const double t = bench::secondsSince(start);
        s.seconds.push_back(t);
        state.SetIterationTime(t);
    }
}

void runInterface(benchmark::State& state, long) {
    bench::World w;
    buildInterface(w);
    timeFrames(state, *w.scene, std::filesystem::temp_directory_path(), "interface");
}

const std::filesystem::path kContent = std::filesystem::path(PIMPO_SOURCE_DIR) / "content";

std::unique_ptr<Simulator> simulateTo(const char* scene, double seconds, nlohmann::json events,
                                      std::string& error) {
    auto created = Simulator::create({{"scene", scene},
                                      {"seconds", seconds},
                                      {"screen", {kWidth, kHeight}},
                                      {"events", std::move(events)}},
                                     kContent);
    if (auto* err = std::get_if<std::string>(&created)) {
        error = *err;
        return nullptr;
    }
    auto sim = std::move(std::get<std::unique_ptr<Simulator>>(created));
    sim->run();
    return sim;
}

// A shipped scene simulated to a moment, then drawn over and over. `expect` names an entity that
// must be active then, so a changed scene cannot silently time a different picture.
void runScene(benchmark::State& state, const char* scene, double seconds, nlohmann::json events,
              const char* expect, const std::string& key) {
    std::string error;
    auto sim = simulateTo(scene, seconds, std::move(events), error);
    if (!sim) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Entity* shown = sim->engine().scene().find(expect);
    if (shown == nullptr || !shown->activeInHierarchy()) {
        state.SkipWithError((std::string(expect) + " is not showing").c_str());
        return;
    }
    timeFrames(state, sim->engine().scene(), kContent, key);
}

void runStart(benchmark::State& state, long) {
    runScene(state, "Start", 1.0, nlohmann::json::array(), "Canvas/Bar", "start");
}

// The child drags the fish from its place until it touches the kitten's mouth (it is held 100
// canvas units above the finger), over 0.5 s from 0.5 s. The kitten takes it at about 1 s; the
// closing steps start at about 3.3 s.
nlohmann::json feedTheKitten() {
    std::string error;
    auto sim = simulateTo("Demo", 0.05, nlohmann::json::array(), error);
    const Entity* treat = sim ? sim->engine().scene().find("Canvas/Play/Treat") : nullptr;
    const Entity* mouth = sim ? sim->engine().scene().find("Canvas/Play/Kitten/Mouth") : nullptr;
    if (!treat || !mouth) return nlohmann::json::array();
    const Vec2 from = elementScreenCentre(*treat).value_or(Vec2{});
    const Vec2 to = elementScreenCentre(*mouth).value_or(Vec2{});
    const float lift = 100.0f * kHeight / 1080.0f;
    return {{{"at", 0.5},
             {"do", "drag"},
             {"from", {from.x, from.y}},
             {"to", {to.x, to.y - lift}},
             {"duration", 0.5}}};
}

void runDemoMidGame(benchmark::State& state, long) {
    runScene(state, "Demo", 0.8, feedTheKitten(), "Canvas/Play/Treat", "demo_mid_game");
}

void runDemoEnding(benchmark::State& state, long) {
    runScene(state, "Demo", 4.2, feedTheKitten(), "Canvas/Check", "demo_end_scene");
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    bench::registerTimed("render/interface_300_images_50_labels", runInterface, 0, kFrames);
    bench::registerTimed("render/start_scene", runStart, 0, kFrames);
    bench::registerTimed("render/demo_mid_game", runDemoMidGame, 0, kFrames);
    bench::registerTimed("render/demo_end_scene", runDemoEnding, 0, kFrames);
    return bench::runAndSummarize(argc, argv, [] {
        for (const char* key : {"interface", "start", "demo_mid_game", "demo_end_scene"}) {
            const bench::Series* s = bench::findSeries(key);
            if (s == nullptr) continue;
            std::printf("render %s at %dx%d: median frame %s ms, max %s ms, %zu frames\n", key,
                        kWidth, kHeight, bench::formatMs(bench::median(s->seconds)).c_str(),
                        bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size());
        }
    });
}
