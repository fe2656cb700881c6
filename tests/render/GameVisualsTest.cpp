// The four small games drawn offscreen the way a child sees them: titles on a clean ribbon, the
// whole checklist with its ticks, the big tick beside what was just placed, confetti in many
// colours, the kitten sitting on the counter, the tray's content kept inside the tray and a cover
// that fades in rather than cutting to black.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/MainCanvas.h"
#include "platform/core/Scene.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/UiRect.h"
#include "tests/support/ScreenPoints.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

constexpr int kW = 1280, kH = 720;

// Screen pixels, origin bottom-left, y up (as the target's pixels are addressed).
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const Box& o) const {
        return x0 >= o.x0 - 0.5f && y0 >= o.y0 - 0.5f && x1 <= o.x1 + 0.5f && y1 <= o.y1 + 0.5f;
    }
};

// A scene in the simulator, stepped to moments and drawn.
class Look {
public:
    explicit Look(const char* scene, json events = json::array()) {
        sim_ = simulate({{"scene", scene}, {"seconds", 30}, {"events", events}}, repoContent());
        auto t = OffscreenTarget::create(kW, kH);
        if (!sim_ || !std::holds_alternative<std::unique_ptr<OffscreenTarget>>(t)) return;
        target_ = std::move(std::get<std::unique_ptr<OffscreenTarget>>(t));
        renderer_ =
            std::make_unique<Renderer>(target_->renderer(), repoContent(), &sim_->engine().log());
    }
    bool ready() const { return renderer_ != nullptr; }
    void stepTo(double at) {
        while (sim_->clock() < at - 1e-6 && sim_->step()) {
        }
    }
    double clock() const { return sim_->clock(); }
    Scene& scene() { return sim_->engine().scene(); }
    Entity& find(const std::string& path) {
        Entity* e = scene().find(path);
        EXPECT_TRUE(e) << path;
        return e ? *e : *scene().roots().front();
    }
    void draw() { renderer_->draw(scene()); }
    Rgba at(int x, int y) const { return target_->pixel(x, y); }
    // The element's rectangle on screen (unrotated elements), at its current scale.
    Box box(const std::string& path) {
        const Entity& e = find(path);
        const Camera* cam = rootCanvasOf(e)->worldCamera();
        const UiRect* r = e.get<UiRect>();
        const Vec2 lo = r->rectMin(), hi = lo + r->size();
        const Vec2 a = cam->worldToScreen(e.transformPoint({lo.x, lo.y, 0}));
        const Vec2 b = cam->worldToScreen(e.transformPoint({hi.x, hi.y, 0}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    int count(const Box& b, const std::function<bool(Rgba)>& kind) const {
        int n = 0;
        for (int y = std::max(0, int(b.y0)); y < std::min(kH, int(b.y1)); ++y)
            for (int x = std::max(0, int(b.x0)); x < std::min(kW, int(b.x1)); ++x)
                n += kind(at(x, y));
        return n;
    }

private:
    std::unique_ptr<Simulator> sim_;
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<Renderer> renderer_;  // last: goes before its SDL renderer
};

const auto kSkyOrJar = [](Rgba p) { return p.b > p.r + 20 || p.g > p.r + 20; };
const auto kCheckGreen = [](Rgba p) { return p.g > p.r + 50 && p.g > p.b + 30; };

TEST(GameVisuals, TitlesStandOnARibbonWithNoSceneryThroughThem) {
    for (const char* scene : {"Demo", "Checklist"}) {
        SCOPED_TRACE(scene);
        Look look(scene);
        ASSERT_TRUE(look.ready());
        look.stepTo(1);
        look.draw();
        const Box title = look.box("Canvas/Title"), ribbon = look.box("Canvas/TitleBanner");
        // The ribbon's inner part, where the letters are: no window sky or green jar.
        const Box inner{ribbon.x0 + 30, ribbon.y0 + 15, ribbon.x1 - 30, ribbon.y1 - 15};
        EXPECT_TRUE(inner.overlaps(title));
        // A few anti-aliased letter edges at most; scenery behind would be thousands.
        EXPECT_LT(look.count(inner, kSkyOrJar),
                  (inner.x1 - inner.x0) * (inner.y1 - inner.y0) / 500);
    }
}

TEST(GameVisuals, TheWholeChecklistAndEveryTickAreInsideItsWindow) {
    Look look("Checklist");
    ASSERT_TRUE(look.ready());
    look.stepTo(0.5);
    const Box window = look.box("Canvas/Checklist/Window");
    for (const char* item : {"ItemApple", "ItemPear", "ItemCherry"}) {
        SCOPED_TRACE(item);
        const std::string path = std::string("Canvas/Checklist/Window/Items/") + item;
        EXPECT_TRUE(look.box(path).inside(window));
        look.find(path + "/Check").setActive(true);
        EXPECT_TRUE(look.box(path + "/Check").inside(window));
    }
    look.draw();
    const Box tick = look.box("Canvas/Checklist/Window/Items/ItemCherry/Check");
    const float area = (tick.x1 - tick.x0) * (tick.y1 - tick.y0);
    EXPECT_GT(look.count(tick, kCheckGreen), area * 0.3f);  // drawn, not clipped away
}

// The big celebration tick, at full size, covers none of the places pieces land on.
TEST(GameVisuals, TheCelebrationTickLeavesWhatWasPlacedInSight) {
    const struct {
        const char* scene;
        const char* tick;
        std::vector<const char*> placed;
    } cases[] = {
        {"Checklist",
         "Canvas/Check",
         {"Canvas/Plate/AppleShown", "Canvas/Plate/PearShown", "Canvas/Plate/CherryShown"}},
        {"HintFinger",
         "Canvas/Check",
         {"Canvas/Places/ApplePlaced", "Canvas/Places/PearPlaced", "Canvas/Places/CherryPlaced"}},
        {"TidyUp", "Canvas/Done", {"Canvas/Tray"}},
        {"Demo", "Canvas/Check", {"Canvas/Play/Kitten"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Look look(c.scene);
        ASSERT_TRUE(look.ready());
        look.stepTo(0.1);
        look.find(c.tick).setLocalScale({1, 1, 1});
        const Box tick = look.box(c.tick);
        for (const char* p : c.placed) EXPECT_FALSE(tick.overlaps(look.box(p))) << p;
    }
}

TEST(GameVisuals, ConfettiArePicturesInManyColours) {
    for (const char* scene : {"Demo", "Checklist"}) {
        SCOPED_TRACE(scene);
        Look look(scene);
        ASSERT_TRUE(look.ready());
        look.stepTo(0.5);
        // Hide the scene so only the confetti are drawn over the camera's clear colour: every
        // entity under the canvas but the burst and its ancestors.
        const std::string confetti =
            scene == std::string("Demo") ? "Canvas/Play/Confetti" : "Canvas/Confetti";
        Entity& burst = look.find(confetti);
        for (Entity* e = &burst; e->parent() != nullptr; e = e->parent())
            for (Entity* sibling : e->parent()->children())
                if (sibling != e) sibling->setActive(false);
        look.scene().find("Canvas")->get<MainCanvas>()->endScene();
        look.stepTo(look.clock() + 0.4);
        look.draw();
        std::set<int> hues;  // coarse hue buckets of strongly coloured pixels
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba p = look.at(x, y);
                const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
                if (hi - lo < 90) continue;
                const int bucket = p.r == hi   ? (p.g > p.b ? 0 : 5)
                                   : p.g == hi ? (p.b > p.r ? 2 : 1)
                                               : (p.r > p.g ? 4 : 3);
                hues.insert(bucket);
            }
        EXPECT_GE(hues.size(), 4u);  // not flat yellow squares
    }
}

TEST(GameVisuals, TheHintGamesKittenSitsOnTheCounter) {
    Look look("HintFinger");
    ASSERT_TRUE(look.ready());
    look.stepTo(1);
    look.draw();
    const Box kitten = look.box("Canvas/Kitten");
    const int x = int((kitten.x0 + kitten.x1) / 2);
    // Just under the kitten: the counter, not the wall. The background covers the view, so how
    // much of the counter's pale top shows under the kitten depends on the view's shape: accept
    // the top or the wooden front, both far less blue than the wall.
    const Rgba below = look.at(x, int(kitten.y0) - 6);
    EXPECT_TRUE(below.r > 200 && below.g > 120 && below.g < 215 && below.b < 175)
        << int(below.r) << "," << int(below.g) << "," << int(below.b);
    const Rgba wall = look.at(x, int(kitten.y1) + 20);
    EXPECT_GT(int(wall.b), int(below.b) + 20);  // above it, the paler wall
}

// Mid-scroll, the tray's content changes nothing outside the tray's inner part: hiding it leaves
// every pixel beyond it as it was, the panel's rim included.
TEST(GameVisuals, TheTraysContentStaysInsideTheTrayWhileItScrolls) {
    // The TidyUp play in canvas units: the ball, the block (tapped), the teddy and the fish; a
    // finger at (0, -450) carries a toy onto the tray.
    const CanvasPoints points("TidyUp");
    const auto drag = [&](double at, float x, float y) {
        return json{{"at", at},
                    {"do", "drag"},
                    {"from", points.px(x, y)},
                    {"to", points.px(0, -450)},
                    {"duration", 0.4}};
    };
    const Vec2 block = points.at(-260, 170);
    const json events =
        json::array({drag(0.5, -640, 60),
                     {{"at", 1.5}, {"do", "pointerDown"}, {"x", block.x}, {"y", block.y}},
                     {{"at", 1.6}, {"do", "pointerUp"}},
                     drag(2.5, 120, 40),
                     drag(4.5, 480, 190)});
    Look look("TidyUp", events);
    ASSERT_TRUE(look.ready());
    look.stepTo(4.1);  // the third toy is in: the tray scrolls to the next slots
    const float startX = look.find("Canvas/Tray/Content").get<UiRect>()->anchoredPosition().x;
    look.stepTo(4.2);
    ASSERT_NE(look.find("Canvas/Tray/Content").get<UiRect>()->anchoredPosition().x, startX)
        << "the tray should be scrolling";
    look.draw();
    std::vector<Rgba> with;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) with.push_back(look.at(x, y));
    look.find("Canvas/Tray/Content").setActive(false);
    look.draw();
    // Inside the panel's rim, that is: the wooden rim around the cream is never drawn over.
    const Box panel = look.box("Canvas/TrayPanel");
    const Box tray{panel.x0 + 12, panel.y0 + 10, panel.x1 - 12, panel.y1 - 10};
    int outside = 0, inside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool differs = !(with[size_t(y * kW + x)] == look.at(x, y));
            const bool in =
                x >= tray.x0 - 1 && x < tray.x1 + 1 && y >= tray.y0 - 1 && y < tray.y1 + 1;
            (in ? inside : outside) += differs;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 100);  // the content is there, inside
}

// The black cover before the next scene comes up over 0.4 s: part-way, the scene still shows.
TEST(GameVisuals, TheCoverFadesInBeforeTheNextScene) {
    for (const char* scene : {"Demo", "TidyUp", "HintFinger", "Checklist"}) {
        SCOPED_TRACE(scene);
        Look look(scene);
        ASSERT_TRUE(look.ready());
        look.stepTo(0.5);
        Entity* cover = look.scene().find("Canvas")->get<MainCanvas>()->blackBgNextScene.get();
        ASSERT_TRUE(cover);
        look.draw();
        const Rgba before = look.at(kW / 2, kH / 2);
        cover->setActive(true);
        look.stepTo(0.6);
        look.draw();
        const Rgba partWay = look.at(kW / 2, kH / 2);
        EXPECT_GT(int(partWay.r) + partWay.g + partWay.b, 60);  // not black at once
        EXPECT_LT(int(partWay.r) + partWay.g + partWay.b, int(before.r) + before.g + before.b);
        look.stepTo(1.0);
        look.draw();
        const Rgba after = look.at(kW / 2, kH / 2);
        EXPECT_LT(int(after.r) + after.g + after.b, 10);  // black at the end
    }
}

}  // namespace
}  // namespace pimpo::test
