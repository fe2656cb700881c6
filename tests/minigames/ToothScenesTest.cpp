// The tooth-brushing and germ-catching scenes played through the simulator the way a child
// plays them: rubbing every spot with the brush, and chasing the flying germs with a finger.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycast.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// Canvas lengths are multiplied by 2/3 to become pixels: 90 units are 60 pixels.
constexpr float kPixelsPerUnit = 720 / 1080.0f;  // canvas units on the 1280 x 720 screen
constexpr double kDt = 1 / 60.0;

// Gives (0, 0) both for a missing element, which also fails the test, and for one without a screen
// centre, which does not.
Vec2 centreOf(Scene& scene, const std::string& path) {
    Entity* e = scene.find(path);
    EXPECT_TRUE(e) << path;
    return e ? elementScreenCentre(*e).value_or(Vec2{}) : Vec2{};
}

// One held gesture through `points`, one pointer move per frame at `speed` pixels a second.
json gesture(double at, const std::vector<Vec2>& points, float speed = 1400) {
    json events = json::array();
    // `points` must not be empty, as the press is placed at the first one.
    events.push_back({{"at", at}, {"do", "pointerDown"}, {"x", points[0].x}, {"y", points[0].y}});
    double t = at;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        // At 1400 pixels a second a frame covers about 23.3 pixels, so a leg of 115 pixels takes
        // 4.93 frames, rounded up to 5. A leg of no length still gets one move.
        const int steps = std::max(1, int(std::ceil((b - a).length() / speed / kDt)));
        for (int k = 1; k <= steps; ++k) {
            // The time runs on across the legs, so the events stay in order over the whole path.
            t += kDt;
            const Vec2 p = a + (b - a) * (float(k) / float(steps));
            events.push_back({{"at", t}, {"do", "pointerMove"}, {"x", p.x}, {"y", p.y}});
        }
    }
    // The release comes one frame after the last move, so the end of the path is still reached
    // with the finger down.
    events.push_back({{"at", t + kDt}, {"do", "pointerUp"}});
    return events;
}

TEST(ToothBrushingScene, RubbingEverySpotFadesThemAwayAndTheGameEndsInTheMenu) {
    // A run of a single frame, used only to measure where things stand. The real run starts from a
    // fresh simulator with the path built from it.
    auto first = simulate({{"scene", "ToothBrushing"}, {"frames", 1}}, repoContent());
    ASSERT_TRUE(first);
    first->run();
    Scene& s0 = first->engine().scene();
    const Vec2 brush = centreOf(s0, "Canvas/Brush");
    const Vec2 head =
        first->engine().scene().find("Canvas/Brush")->get<BoxTrigger>()->offset * kPixelsPerUnit;
    std::vector<Vec2> path{brush};
    for (int i = 0; i < 5; ++i) {
        // The trigger sits off the brush's centre by `head`. Taking that away brings the trigger,
        // not the centre, over the spot.
        const Vec2 spot = centreOf(s0, "Canvas/Spot" + std::to_string(i)) - head;
        // A spot fades when the brush enters it, not while the brush rests there. Going 115 pixels
        // aside and back gives the trigger new entries.
        for (int pass = 0; pass < 8; ++pass) {
            path.push_back(spot);
            path.push_back(spot + Vec2{115, 0});
        }
    }
    json input{{"scene", "ToothBrushing"}, {"seconds", 22}, {"events", gesture(1.0, path)}};
    input["probes"] = json::array();
    for (int i = 0; i < 5; ++i) {
        // The rubbing starts at 1.0 s, so this looks at the spots 0.6 s into it.
        input["probes"].push_back({{"at", 1.6},
                                   {"entity", "Canvas/Spot" + std::to_string(i)},
                                   {"component", "Image"},
                                   {"field", "color"}});
    }
    input["probes"].push_back(probeAt(14, "Canvas/Brush", "PointerInput", "enabled"));
    input["probes"].push_back(probeAt(14, "Canvas/Cheer", "", "active"));
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"ToothBrushing", "Loading", "Menu"}));
    // Early in the rubbing the first spot is fainter than it started.
    const auto probes = probesByKey(trace);
    const json firstSpot = probes.at("Canvas/Spot0 Image.color@1.60");
    ASSERT_TRUE(firstSpot.is_array()) << firstSpot;
    // Entry 3 of the colour is the alpha.
    EXPECT_LT(firstSpot[3].get<float>(), 0.5f);
}

TEST(ToothBrushingScene, TheBrushPutsItselfAwayAndTheSpotsAreGoneInTheFrame) {
    auto first = simulate({{"scene", "ToothBrushing"}, {"frames", 1}}, repoContent());
    ASSERT_TRUE(first);
    first->run();
    Scene& s0 = first->engine().scene();
    const Vec2 brush = centreOf(s0, "Canvas/Brush");
    const Vec2 head = s0.find("Canvas/Brush")->get<BoxTrigger>()->offset * kPixelsPerUnit;
    std::vector<Vec2> path{brush};
    for (int i = 0; i < 5; ++i) {
        const Vec2 spot = centreOf(s0, "Canvas/Spot" + std::to_string(i)) - head;
        for (int pass = 0; pass < 8; ++pass) {
            path.push_back(spot);
            path.push_back(spot + Vec2{115, 0});
        }
    }
    json input{{"scene", "ToothBrushing"}, {"seconds", 20}, {"events", gesture(1.0, path)}};
    // Stepped by hand below instead of played through with run(), because the scene must be looked
    // at before the game leaves for the menu.
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    Scene& scene = sim->engine().scene();
    // Until the check mark shows, then one second more for the put-away pose.
    while (sim->step()) {
        const Entity* check = scene.find("Canvas/Check");
        // If the check mark does not appear, the loop ends when the simulator has no steps left,
        // and the checks below fail.
        if (check && check->activeSelf()) break;
    }
    for (int i = 0; i < 60; ++i) sim->step();
    // Has to stop the test here if the scene has changed, because the lookups below use their
    // results without a null check.
    ASSERT_EQ(scene.info().name, "ToothBrushing");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(scene.find("Canvas/Spot" + std::to_string(i))) << i;
    EXPECT_TRUE(scene.find("Canvas/Cheer")->activeSelf());
    EXPECT_TRUE(scene.find("Canvas/Check")->activeSelf());
    // Put away: back at its resting place, whatever the last rub was.
    const Vec2 rest = centreOf(scene, "Canvas/Brush");
    // Compared with the place measured before the rubbing, with a pixel allowed for rounding.
    EXPECT_NEAR(rest.x, brush.x, 1);
    EXPECT_NEAR(rest.y, brush.y, 1);
}

// The finger chases the nearest germ still flying, frame by frame, like a child would.
struct Chase {
    // Held by reference, so the simulator must outlive the chase.
    Simulator& sim;
    // Set by the caller to lift the finger. The simulation still has to be stepped after that.
    bool stopped = false;
    void step() {
        Scene& scene = sim.engine().scene();
        // The pointer is written straight into the engine's input before each step, since the path
        // depends on where the germs fly and can't be scripted beforehand.
        InputState& in = sim.engine().input();
        Entity* germs = scene.find("Canvas/Germs");
        const Vec2 finger = in.pointerPosition;
        // With no germ to chase, the finger heads for the middle of the screen.
        Vec2 best{640, 360};
        float bestDistance = std::numeric_limits<float>::max();
        if (germs && !stopped) {
            for (Entity* g : germs->children()) {
                const Image* img = g->get<Image>();
                // A caught germ stays in the scene for about a second with its image off. Without
                // this test the finger would keep chasing it.
                if (!img || !img->enabled()) continue;
                const auto at = elementScreenCentre(*g);
                // Germs outside the screen or within 20 pixels of its edge are left alone until
                // they come further in.
                if (!at || at->y < 20 || at->y > 700 || at->x < 20 || at->x > 1260) continue;
                const float d = (*at - finger).length();
                if (d < bestDistance) bestDistance = d, best = *at;
            }
        }
        // A child's finger follows at a limited speed.
        const Vec2 to = best - finger;
        const float reach = 40;
        // At most 40 pixels a frame: a germ 200 pixels away is approached by a fifth of the way.
        // Within reach the finger lands on it, which also avoids dividing by a distance of zero.
        in.pointerPosition = to.length() <= reach ? best : finger + to * (reach / to.length());
        const bool held = !stopped;
        // Pressed and released are worked out from the old pointerHeld, so they must come before
        // it is overwritten. Each is then true for a single frame.
        in.pointerPressed = held && !in.pointerHeld;
        in.pointerReleased = !held && in.pointerHeld;
        in.pointerHeld = held;
        sim.step();
    }
};

TEST(GermCatchingScene, CatchingEightGermsFillsTheBarAndEndsTheGameInTheMenu) {
    auto sim = simulate({{"scene", "GermCatching"}, {"seconds", 40}}, repoContent());
    ASSERT_TRUE(sim);
    Chase chase{*sim};
    float lastBar = 0;
    bool barOnlyGrew = true;
    while (!sim->finished()) {
        Scene& scene = sim->engine().scene();
        // The bar exists only in the game's own scene. During loading and in the menu the lookup
        // would give nothing to read from.
        if (scene.info().name == "GermCatching") {
            const float bar = scene.find("Canvas/Bar/Fill")->get<Image>()->fillAmount;
            barOnlyGrew = barOnlyGrew && bar >= lastBar;
            lastBar = bar;
            // Lifts the finger once the bar is full, so the ending plays without further catches.
            chase.stopped = bar >= 1;
        }
        chase.step();
        if (scene.info().name == "Menu") break;
    }
    EXPECT_TRUE(barOnlyGrew);
    // `lastBar` keeps the last value seen in the game, so it can be checked after the scene has
    // gone.
    EXPECT_FLOAT_EQ(lastBar, 1);
    EXPECT_EQ(sceneNames(sim->trace()),
              (std::vector<std::string>{"GermCatching", "Loading", "Menu"}));
}

TEST(GermCatchingScene, WithoutACatchTheClockRunsOutAndTheGameStartsOver) {
    // The clock runs out at about 15 s, so the second round gets less than 5 s and can't time out
    // itself.
    json input{{"scene", "GermCatching"}, {"seconds", 19.5}};
    // The clock is probed just before and just after it runs out, which pins the end between 14.9
    // and 15.2 s.
    input["probes"] = {
        probeAt(14.9, "Canvas/Clock", "", "active"), probeAt(15.2, "Canvas/Clock", "", "active"),
        probeAt(15.2, "Canvas/TimeUp", "", "active"), probeAt(15.2, "Canvas/Germs", "", "active")};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    const auto probes = probesByKey(trace);
    EXPECT_EQ(probes.at("Canvas/Clock .active@14.90"), true);
    EXPECT_EQ(probes.at("Canvas/Clock .active@15.20"), false);
    EXPECT_EQ(probes.at("Canvas/TimeUp .active@15.20"), true);
    EXPECT_EQ(probes.at("Canvas/Germs .active@15.20"), false);
    // The same scene twice in a row: the restart opens it again directly, with no loading scene
    // between.
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"GermCatching", "GermCatching"}));
}

}  // namespace
}  // namespace pimpo::test
