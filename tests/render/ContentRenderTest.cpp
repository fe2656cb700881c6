// The shipped scenes drawn offscreen at chosen moments and looked at the way a person would:
// colours inside an element's rectangle, the length of a coloured run, ink that differs between
// two labels. Nothing here depends on exact glyph shapes or on a pixel-perfect picture, so an
// artist may redraw the sprites as long as the colours keep their character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

constexpr int kW = 1280, kH = 720;
constexpr float kPixelsPerUnit = kH / 1080.0f;  // a 1920 x 1080 canvas on a 1280 x 720 screen

// An element's rectangle on screen (pixels, origin bottom-left), unrotated elements only.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Box screenBox(const Entity& e) {
    const Canvas* canvas = rootCanvasOf(e);
    const Camera* camera = canvas ? canvas->worldCamera() : nullptr;
    const UiRect* r = e.get<UiRect>();
    if (camera == nullptr || r == nullptr) {
        ADD_FAILURE() << e.name() << " is not an element on screen";
        return {};
    }
    const Vec2 lo = r->rectMin(), hi = r->rectMin() + r->size();
    const Vec2 a = camera->worldToScreen(e.transformPoint({lo.x, lo.y, 0}));
    const Vec2 b = camera->worldToScreen(e.transformPoint({hi.x, hi.y, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

using Kind = std::function<bool(Rgba)>;

// The colours the pictures are drawn in, loosely: a redrawn sprite in the same hues still passes.
const Kind kBarPink = [](Rgba p) { return p.r > 230 && p.g < 175 && p.b > 130 && p.b < 220; };
const Kind kTreatGold = [](Rgba p) { return p.r > 245 && p.g > 150 && p.g < 225 && p.b < 140; };
const Kind kCheckGreen = [](Rgba p) { return p.g > p.r + 50 && p.g > p.b + 30; };

// The simulator run to a moment of one scene (it may be stepped on from there), and a renderer to
// look at it.
class Moment {
public:
    Moment(json input, double at) {
        input["seconds"] = 30;
        input["screen"] = {kW, kH};
        sim_ = simulate(input, repoContent());
        auto t = OffscreenTarget::create(kW, kH);
        if (auto* err = std::get_if<std::string>(&t)) ADD_FAILURE() << *err;
        if (!sim_ || std::holds_alternative<std::string>(t)) return;
        target_ = std::move(std::get<std::unique_ptr<OffscreenTarget>>(t));
        renderer_ =
            std::make_unique<Renderer>(target_->renderer(), repoContent(), &sim_->engine().log());
        stepTo(at);
    }
    bool ready() const { return renderer_ != nullptr; }
    void stepTo(double at) {
        while (sim_->clock() < at - 1e-6 && sim_->step()) {
        }
    }
    double clock() const { return sim_->clock(); }
    Scene& scene() { return sim_->engine().scene(); }
    Entity* find(const char* path) { return scene().find(path); }
    void draw() { renderer_->draw(scene()); }
    Rgba at(int x, int y) const { return target_->pixel(x, y); }

    // Pixels of kind `k` in the box (pixel centres inside it).
    int count(const Box& b, const Kind& k) const {
        int n = 0;
        for (int y = int(std::ceil(b.y0)); y < int(b.y1); ++y)
            for (int x = int(std::ceil(b.x0)); x < int(b.x1); ++x) n += k(at(x, y));
        return n;
    }
    // The longest run of kind `k` along row y, and where it starts.
    std::pair<int, int> longestRun(int y, const Kind& k) const {
        int best = 0, bestStart = -1, run = 0;
        for (int x = 0; x < kW; ++x) {
            run = k(at(x, y)) ? run + 1 : 0;
            if (run > best) best = run, bestStart = x - run + 1;
        }
        return {best, bestStart};
    }

private:
    std::unique_ptr<Simulator> sim_;
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<Renderer> renderer_;  // declared last: destroyed before its SDL renderer
};

Box around(float x, float y, float half) {
    return {x - half, y - half, x + half, y + half};
}

TEST(ContentRender, StartBarFillRunsFromTheLeftForTheSlidersShareOfTheTrack) {
    // LoadingStart waits 2 s, then a 120-frame load fills the bar over 2 s.
    struct Case {
        double at;
        bool empty;
    };
    for (const Case& c : {Case{1.0, true}, Case{2.6, false}, Case{3.4, false}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << " s");
        Moment m({{"scene", "Start"}, {"loadFrames", 120}, {"settings", {{"request", 1}}}}, c.at);
        ASSERT_TRUE(m.ready());
        ASSERT_EQ(m.scene().info().name, "Start");
        Entity* bar = m.find("Canvas/Bar");
        Entity* track = m.find("Canvas/Bar/Track");
        ASSERT_TRUE(bar && track && bar->get<Slider>());
        const float value = bar->get<Slider>()->value();
        const Box box = screenBox(*track);
        m.draw();
        // A row through the lower half of the fill, beneath its highlight stripe.
        const int row = int(box.y0 + (box.y1 - box.y0) * 0.3f);
        const auto [run, start] = m.longestRun(row, kBarPink);
        if (c.empty) {
            EXPECT_FLOAT_EQ(value, 0);
            EXPECT_LT(run, 3);
            continue;
        }
        ASSERT_GT(value, 0.1f);
        ASSERT_LT(value, 0.9f);
        EXPECT_NEAR(run, value * (box.x1 - box.x0), 3) << "value " << value;
        EXPECT_NEAR(start, box.x0, 2);
    }
}

// A drag started on the treat at its place, then moved to `to` and held there.
json dragTo(Vec2 from, Vec2 to) {
    return {{"scene", "Demo"},
            {"events",
             {{{"at", 0.5}, {"do", "pointerDown"}, {"x", from.x}, {"y", from.y}},
              {{"at", 0.6}, {"do", "pointerMove"}, {"x", (from.x + to.x) / 2}, {"y", to.y}},
              {{"at", 0.7}, {"do", "pointerMove"}, {"x", to.x}, {"y", to.y}}}}};
}

// Where the treat and the kitten's mouth are on screen before anything moves.
struct DemoPlaces {
    Vec2 treat, mouth;
};

DemoPlaces demoPlaces() {
    Moment start({{"scene", "Demo"}}, 0.1);
    Entity* treat = start.find("Canvas/Play/Treat");
    Entity* mouth = start.find("Canvas/Play/Kitten/Mouth");
    if (!start.ready() || !treat || !mouth) {
        ADD_FAILURE() << "the demo scene lacks its treat or the kitten's mouth";
        return {};
    }
    return {*elementScreenCentre(*treat), *elementScreenCentre(*mouth)};
}

TEST(ContentRender, DraggedTreatIsDrawnAboveTheFingerNotUnderIt) {
    const Vec2 home = demoPlaces().treat;
    const Vec2 finger{600, 220};  // open floor, away from the kitten
    Moment m(dragTo(home, finger), 1.0);
    ASSERT_TRUE(m.ready());
    m.draw();
    const float lift = 100 * kPixelsPerUnit;  // the drag indent, in pixels
    EXPECT_GT(m.count(around(finger.x, finger.y + lift, 6), kTreatGold), 72) << "of 144";
    EXPECT_EQ(m.count(around(finger.x, finger.y, 6), kTreatGold), 0);
    EXPECT_EQ(m.count(around(home.x, home.y, 6), kTreatGold), 0) << "it left its place";
}

TEST(ContentRender, CheckMarkShowsOnlyOnceTheSceneHasEnded) {
    const DemoPlaces places = demoPlaces();
    // Held so that the treat, 100 units above the finger, lands on the kitten's mouth.
    const Vec2 finger{places.mouth.x, places.mouth.y - 100 * kPixelsPerUnit};
    Moment m(dragTo(places.treat, finger), 0.1);
    ASSERT_TRUE(m.ready());
    const EntityRef check(m.find("Canvas/Check"));
    ASSERT_TRUE(check.get());
    const Box box = screenBox(*check.get());
    const float area = (box.x1 - box.x0) * (box.y1 - box.y0);
    // Until the check mark appears nothing green is in its place.
    while (check.get() && !check.get()->activeInHierarchy() && m.clock() < 8) {
        m.draw();
        ASSERT_EQ(m.count(box, kCheckGreen), 0) << "at " << m.clock();
        m.stepTo(m.clock() + 0.1);
    }
    ASSERT_TRUE(check.get() && check.get()->activeInHierarchy()) << "the demo never ended";
    m.stepTo(m.clock() + 0.5);  // past its pop-in
    m.draw();
    EXPECT_GT(m.count(box, kCheckGreen), area * 0.3f);
}

// 4-connected blobs of `k` inside the box with at least `minSize` pixels.
int blobs(const Moment& m, const Box& b, const Kind& k, int minSize) {
    const int x0 = int(std::ceil(b.x0)), y0 = int(std::ceil(b.y0));
    const int w = int(b.x1) - x0, h = int(b.y1) - y0;
    std::vector<char> seen(size_t(w * h), 0);
    int found = 0;
    for (int sy = 0; sy < h; ++sy) {
        for (int sx = 0; sx < w; ++sx) {
            if (seen[size_t(sy * w + sx)] || !k(m.at(x0 + sx, y0 + sy))) continue;
            int size = 0;
            std::vector<std::pair<int, int>> stack{{sx, sy}};
            seen[size_t(sy * w + sx)] = 1;
            while (!stack.empty()) {
                auto [x, y] = stack.back();
                stack.pop_back();
                ++size;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny * w + nx)])
                        continue;
                    if (!k(m.at(x0 + nx, y0 + ny))) continue;
                    seen[size_t(ny * w + nx)] = 1;
                    stack.push_back({nx, ny});
                }
            }
            found += size >= minSize;
        }
    }
    return found;
}

TEST(ContentRender, MenuGreetingIsDrawnInCyrillicLettersNotMissingGlyphBoxes) {
    Moment m({{"scene", "Menu"}, {"settings", {{"RU", 1}, {"multiLanguage", 1}}}}, 0.6);
    ASSERT_TRUE(m.ready());
    Entity* label = m.find("Canvas/Bubble/Greeting");
    ASSERT_TRUE(label && label->get<Text>());
    Text* text = label->get<Text>();
    ASSERT_EQ(text->text, "Привет!");
    const Box box = screenBox(*label);
    const Color c = text->color;
    const Kind ink = [c](Rgba p) {
        auto off = [](uint8_t v, float want) { return std::abs(int(v) - int(want * 255)); };
        return off(p.r, c.r) + off(p.g, c.g) + off(p.b, c.b) < 120;
    };
    auto inkMask = [&] {
        std::vector<bool> mask;
        for (int y = int(box.y0); y < int(box.y1); ++y)
            for (int x = int(box.x0); x < int(box.x1); ++x) mask.push_back(ink(m.at(x, y)));
        return mask;
    };

    m.draw();
    const std::vector<bool> cyrillic = inkMask();
    const long inkPixels = std::count(cyrillic.begin(), cyrillic.end(), true);
    EXPECT_GT(inkPixels, 400);
    // Six letters and the two strokes of "!": letters, not one smear.
    EXPECT_GE(blobs(m, box, ink, 6), 7);

    // The same label in characters the font lacks shows its missing-glyph boxes; had the
    // Cyrillic letters been missing too, both would look the same.
    text->text = "一二三四五六!";
    m.draw();
    const std::vector<bool> missing = inkMask();
    long differ = 0;
    for (size_t i = 0; i < cyrillic.size(); ++i) differ += cyrillic[i] != missing[i];
    EXPECT_GT(differ, inkPixels / 3);
}

}  // namespace
}  // namespace pimpo::test
