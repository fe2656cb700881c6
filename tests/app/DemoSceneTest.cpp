// The shipped demo game played through the simulator the way a child plays it: press the menu's
// play button, drag the fish to the kitten, watch, and land back in the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Raycast.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

constexpr float kLift = 100 * 720 / 1080.0f;  // the drag indent in pixels on a 720-pixel screen

// Screen centres of elements of one scene, before anything moves.
std::vector<Vec2> centresIn(const char* sceneName, std::vector<const char*> paths) {
    auto sim = simulate({{"scene", sceneName}, {"frames", 1}}, repoContent());
    std::vector<Vec2> out;
    if (!sim) return out;
    sim->run();
    for (const char* path : paths) {
        Entity* e = sim->engine().scene().find(path);
        EXPECT_TRUE(e) << path;
        out.push_back(e ? elementScreenCentre(*e).value_or(Vec2{}) : Vec2{});
    }
    return out;
}

json at(double t, const char* what, Vec2 p) {
    return {{"at", t}, {"do", what}, {"x", p.x}, {"y", p.y}};
}

// The largest value a repeating probe of `entity` saw, across the scenes that have it.
int mostSeen(const json& trace, const std::string& entity) {
    int most = -1;
    for (const json& e : eventsOf(trace, "probe")) {
        if (e.value("entity", "") == entity && e["value"].is_number())
            most = std::max(most, e["value"].get<int>());
    }
    return most;
}

json valueAt(const json& trace, const std::string& entity, const std::string& field, double t) {
    for (const json& e : eventsOf(trace, "probe")) {
        if (e.value("entity", "") == entity && e["field"] == field &&
            std::abs(e["time"].get<double>() - t) < 0.02)
            return e["value"];
    }
    return "no probe";
}

TEST(DemoScene, FromTheMenuAMissedDropThenFeedingTheKittenEndsBackInTheMenu) {
    const Vec2 play = centresIn("Menu", {"Canvas/Games/Row/Demo"}).at(0);
    const auto demo = centresIn("Demo", {"Canvas/Play/Treat", "Canvas/Play/Kitten/Mouth"});
    ASSERT_EQ(demo.size(), 2u);
    const Vec2 home = demo[0], mouth = demo[1];
    const Vec2 floor{640, 250};                    // open floor, far from the kitten
    const Vec2 onMouth{mouth.x, mouth.y - kLift};  // the fish is held above the finger
    json input{{"scene", "Menu"}, {"seconds", 14}};
    input["events"] = {
        at(0.5, "pointerDown", play),
        at(0.55, "pointerUp", play),  // a tap on play
        // the demo is up at about 1.7 s: a drag that ends on the floor
        {{"at", 2.5},
         {"do", "drag"},
         {"from", {home.x, home.y}},
         {"to", {floor.x, floor.y}},
         {"duration", 0.3}},
        // then one onto the kitten
        {{"at", 3.5},
         {"do", "drag"},
         {"from", {home.x, home.y}},
         {"to", {onMouth.x, onMouth.y}},
         {"duration", 0.5}},
    };
    input["probes"] = {
        probeAt(3.3, "Canvas/Play/Treat", "", "screenPosition"),
        probeAt(3.3, "Canvas/Check", "", "activeInHierarchy"),
        probeAt(3.3, "Canvas/Play/Kitten", "AnimationManagerDemo", "Play"),
        {{"at", 2},
         {"every", 0.25},
         {"entity", "Sounds/Sparkle"},
         {"component", "AudioSource"},
         {"field", "oneShotsStarted"}},
        {{"at", 2},
         {"every", 0.25},
         {"entity", "Sounds/Munch"},
         {"component", "AudioSource"},
         {"field", "oneShotsStarted"}},
    };
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();

    // The missed drop: the fish springs home and nothing else happens.
    const json back = valueAt(trace, "Canvas/Play/Treat", "screenPosition", 3.3);
    ASSERT_TRUE(back.is_array()) << back;
    EXPECT_NEAR(back[0].get<float>(), home.x, 1);
    EXPECT_NEAR(back[1].get<float>(), home.y, 1);
    EXPECT_EQ(valueAt(trace, "Canvas/Check", "activeInHierarchy", 3.3), false);
    EXPECT_EQ(valueAt(trace, "Canvas/Play/Kitten", "Play", 3.3), false);

    // The feeding: one munch, one closing sparkle, then the loading screen and the menu.
    EXPECT_EQ(mostSeen(trace, "Sounds/Munch"), 1);
    EXPECT_EQ(mostSeen(trace, "Sounds/Sparkle"), 1);
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Menu", "Demo", "Loading", "Menu"}));
    EXPECT_EQ(sim->engine().settings().readString("load"), "Menu");
}

TEST(DemoScene, TheKittenEatsHoweverTheChildLetsGo) {
    const auto demo = centresIn("Demo", {"Canvas/Play/Treat", "Canvas/Play/Kitten/Mouth"});
    ASSERT_EQ(demo.size(), 2u);
    const Vec2 home = demo[0];
    const Vec2 onMouth{demo[1].x, demo[1].y - kLift};
    const Vec2 past{onMouth.x + 80, onMouth.y + 60};
    // A quick swipe: one move a frame, the last one in the frame the finger lifts.
    json swipe{at(0.5, "pointerDown", home)};
    for (int i = 1; i <= 20; ++i) {
        const float f = float(i) / 20;
        const Vec2 p{home.x + (onMouth.x - home.x) * f, home.y + (onMouth.y - home.y) * f};
        swipe.push_back(at(0.6 + i / 60.0, "pointerMove", p));
        if (i == 20) swipe.push_back(at(0.6 + i / 60.0, "pointerUp", p));
    }
    struct Case {
        const char* name;
        json events;
    };
    const Case cases[] = {
        // keeps holding and wiggling long after the kitten took the fish
        {"holds on",
         {at(0.5, "pointerDown", home), at(0.6, "pointerMove", {home.x + 100, home.y}),
          at(0.7, "pointerMove", onMouth), at(0.9, "pointerMove", past),
          at(1.4, "pointerMove", home), at(2.5, "pointerUp", home)}},
        {"lets go with the last move", swipe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json input{{"scene", "Demo"}, {"seconds", 10}, {"events", c.events}};
        input["probes"] = {
            {{"at", 0},
             {"every", 0.25},
             {"entity", "Sounds/Sparkle"},
             {"component", "AudioSource"},
             {"field", "oneShotsStarted"}},
            probeAt(1.8, "Canvas/Play/Treat", "", "activeInHierarchy"),
        };
        auto sim = simulate(input, repoContent());
        ASSERT_TRUE(sim);
        const json& trace = sim->run();
        EXPECT_EQ(valueAt(trace, "Canvas/Play/Treat", "activeInHierarchy", 1.8), false)
            << "eaten, not back home";
        EXPECT_EQ(mostSeen(trace, "Sounds/Sparkle"), 1);
        EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Demo", "Loading", "Menu"}));
    }
}

}  // namespace
}  // namespace pimpo::test
