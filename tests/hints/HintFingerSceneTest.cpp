// The HintFinger demo scene played through the simulator: the finger after five idle seconds,
// crossing off placed fruit, and playing through to the menu.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScreenPoints.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

constexpr double kDt = 1.0 / 64;

// The fruit's places in canvas units, and where the finger goes to hold each one on its outline
// (a dragged piece sits 100 canvas units above the finger), mapped through the scene's camera.
json dragFruit(const CanvasPoints& points, double at, const char* fruit) {
    struct Way {
        const char* fruit;
        float from[2], to[2];
    };
    static const Way ways[] = {{"Apple", {-640, 220}, {150, -140}},
                               {"Pear", {-380, -60}, {380, -120}},
                               {"Cherry", {-700, -300}, {610, -140}}};
    for (const Way& w : ways) {
        if (std::string(w.fruit) != fruit) continue;
        return {{"at", at},
                {"do", "drag"},
                {"from", points.px(w.from[0], w.from[1])},
                {"to", points.px(w.to[0], w.to[1])},
                {"duration", 0.5}};
    }
    return nullptr;
}

json valueAt(const json& trace, const std::string& entity, const std::string& field, double at) {
    for (const json& p : eventsOf(trace, "probe")) {
        if (p["entity"] == entity && p["field"] == field &&
            std::abs(p["time"].get<double>() - at) < kDt / 2)
            return p["value"];
    }
    return "not probed";
}

json play(json input) {
    input["scene"] = "HintFinger";
    input["dt"] = kDt;
    auto sim = simulate(input, repoContent());
    return sim ? sim->run() : json();
}

TEST(HintFingerScene, AfterFiveIdleSecondsTheFingerRisesOverTheFirstFruit) {
    const json trace = play({{"seconds", 6},
                             {"probes",
                              {probeAt(4.9, "Canvas/Finger", "Image", "color"),
                               probeAt(5.25, "Canvas/Finger", "UiRect", "anchoredPosition"),
                               probeAt(5.5, "Canvas/Finger", "Image", "color")}}});
    EXPECT_EQ(valueAt(trace, "Canvas/Finger", "color", 4.9)[3], 0);
    EXPECT_NEAR(valueAt(trace, "Canvas/Finger", "color", 5.5)[3].get<double>(), 1, 1e-4);
    EXPECT_EQ(valueAt(trace, "Canvas/Finger", "anchoredPosition", 5.25), json({-630, 180}));
}

TEST(HintFingerScene, PlacedFruitIsCrossedOffAndTheSceneEndsInTheMenu) {
    // The apple goes on the plate; pressing and dragging it restarted the countdown, so the next
    // hint, five seconds after the last drag, shows the pear. Then the pear and the cherry.
    const CanvasPoints points("HintFinger");
    json input{
        {"seconds", 16},
        {"events",
         {dragFruit(points, 1, "Apple"), dragFruit(points, 9, "Pear"),
          dragFruit(points, 10.5, "Cherry")}},
        {"probes",
         {probeAt(2, "Hint", "Hint", "help"), probeAt(2, "Canvas/Places/ApplePlaced", "", "active"),
          probeAt(2, "Canvas/Pieces/Apple", "", "exists"),
          probeAt(6.75, "Canvas/Finger", "UiRect", "anchoredPosition"),
          probeAt(12.5, "Canvas/Check", "", "active")}}};
    const json trace = play(input);
    const json help = valueAt(trace, "Hint", "help", 2);
    ASSERT_TRUE(help.is_array()) << help;
    EXPECT_EQ(help[0]["from"], nullptr);
    EXPECT_EQ(help[1]["from"], "Canvas/Pieces/Pear");
    EXPECT_EQ(valueAt(trace, "Canvas/Places/ApplePlaced", "active", 2), true);
    EXPECT_TRUE(valueAt(trace, "Canvas/Pieces/Apple", "exists", 2) == false);  // gone
    EXPECT_EQ(valueAt(trace, "Canvas/Finger", "anchoredPosition", 6.75), json({-370, -100}));
    EXPECT_EQ(valueAt(trace, "Canvas/Check", "active", 12.5), true);
    const auto scenes = eventsOf(trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Menu");
    EXPECT_GT(scenes[1]["time"].get<double>(), 13);  // 2.5 s after the last fruit, then the load
}

}  // namespace
}  // namespace pimpo::test
