// The playground played through the simulator the way a child plays it: from the menu's button,
// watch the countdown and the key, tap the buttons, push the ball through the bubbles, go home.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Text.h"
#include "sequencing/UiButtonAnimation.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

json benchInput() {
    std::ifstream in(std::filesystem::path(PIMPO_SOURCE_DIR) / "bench/inputs/Playground.json");
    return json::parse(in);
}

json valueAt(const json& trace, const std::string& entity, const std::string& field, double t) {
    for (const json& e : eventsOf(trace, "probe")) {
        if (e.value("entity", "") == entity && e["field"] == field &&
            std::abs(e["time"].get<double>() - t) < 0.02)
            return e["value"];
    }
    return "no probe";
}

TEST(PlaygroundScene, TheChildsPlayRunsEveryHelper) {
    json input = benchInput();
    input["scene"] = "Playground";
    input["seconds"] = 10;
    const json at = {0.5, 2.5, 3.5, 5.0, 9.9};
    input["probes"] = json::array();
    for (const char* entity : {"Canvas/Count", "Canvas/Surprise", "Canvas/Padlock", "Canvas/Key",
                               "Canvas/Play/Bubble1", "Canvas/Play/Bubble3", "Canvas/Fps"})
        for (double t : at) input["probes"].push_back(probeAt(t, entity, "", "exists"));
    for (const char* entity : {"Canvas/Count", "Canvas/Surprise", "Canvas/Padlock", "Canvas/Fps"})
        for (double t : at) input["probes"].push_back(probeAt(t, entity, "", "activeInHierarchy"));
    for (double t : at) {
        input["probes"].push_back(probeAt(t, "Canvas/Count", "Text", "text"));
        input["probes"].push_back(probeAt(t, "Canvas/Frames/Frame1", "", "childCount"));
        input["probes"].push_back(probeAt(t, "Canvas/Play/EyeLeft", "", "rotation"));
        input["probes"].push_back(probeAt(t, "Canvas/Bubble/EN", "Text", "text"));
    }
    input["probes"].push_back(probeAt(0.7, "Canvas/PunchButton", "", "scale"));
    input["probes"].push_back(probeAt(1.4, "Canvas/ShakeButton", "", "scale"));
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_TRUE(eventsOf(trace, "error").empty()) << trace.dump(1);

    // 3, 2, 1, then the surprise pops in and hides again 3 s later.
    EXPECT_EQ(valueAt(trace, "Canvas/Count", "text", 0.5), "3");
    EXPECT_EQ(valueAt(trace, "Canvas/Count", "text", 2.5), "1");
    EXPECT_EQ(valueAt(trace, "Canvas/Count", "activeInHierarchy", 3.5), false);
    EXPECT_EQ(valueAt(trace, "Canvas/Surprise", "activeInHierarchy", 2.5), false);
    EXPECT_EQ(valueAt(trace, "Canvas/Surprise", "activeInHierarchy", 3.5), true);
    EXPECT_EQ(valueAt(trace, "Canvas/Surprise", "activeInHierarchy", 9.9), true) << "again at 8 s";
    // The key slides onto the lock: the padlock goes, the key and its spot are removed.
    EXPECT_EQ(valueAt(trace, "Canvas/Padlock", "activeInHierarchy", 0.5), true);
    EXPECT_EQ(valueAt(trace, "Canvas/Padlock", "activeInHierarchy", 3.5), false);
    EXPECT_EQ(valueAt(trace, "Canvas/Key", "exists", 3.5), false) << "gone";
    // Buttons punch and shake.
    EXPECT_NE(valueAt(trace, "Canvas/PunchButton", "scale", 0.7), json::parse("[1.0, 1.0, 1.0]"));
    EXPECT_NE(valueAt(trace, "Canvas/ShakeButton", "scale", 1.4), json::parse("[1.0, 1.0, 1.0]"));
    // One sticker per frame per tap; each leaves after 5 s.
    EXPECT_EQ(valueAt(trace, "Canvas/Frames/Frame1", "childCount", 2.5), 1);
    EXPECT_EQ(valueAt(trace, "Canvas/Frames/Frame1", "childCount", 9.9), 1);
    // The ball pops the bubbles it touches.
    EXPECT_EQ(valueAt(trace, "Canvas/Play/Bubble3", "exists", 2.5), true);
    EXPECT_EQ(valueAt(trace, "Canvas/Play/Bubble3", "exists", 3.5), false) << "popped";
    EXPECT_EQ(valueAt(trace, "Canvas/Play/Bubble1", "exists", 5.0), false) << "popped";
    // The eyes followed the ball as it moved.
    EXPECT_NE(valueAt(trace, "Canvas/Play/EyeLeft", "rotation", 0.5),
              valueAt(trace, "Canvas/Play/EyeLeft", "rotation", 5.0));
    // Typewriter text, and the frame-rate label with the debug setting on.
    EXPECT_EQ(valueAt(trace, "Canvas/Bubble/EN", "text", 0.5), "Hello");
    EXPECT_EQ(valueAt(trace, "Canvas/Bubble/EN", "text", 2.5), "Hello! Let's play!");
    EXPECT_EQ(valueAt(trace, "Canvas/Fps", "activeInHierarchy", 0.5), true);
    EXPECT_EQ(sim->engine().scene().find("Canvas/Fps")->get<Text>()->text, "60");
}

TEST(PlaygroundScene, LanguageAndDebugSettingChooseWhatShows) {
    json input{{"scene", "Playground"}, {"seconds", 3}, {"settings", {{"RU", 1}, {"EN", 0}}}};
    input["probes"] = {probeAt(2.5, "Canvas/Bubble/RU", "Text", "text"),
                       probeAt(2.5, "Canvas/Bubble/EN", "", "activeInHierarchy"),
                       probeAt(2.5, "Canvas/Fps", "", "activeInHierarchy")};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(valueAt(trace, "Canvas/Bubble/RU", "text", 2.5), "Привет! Давай играть!");
    EXPECT_EQ(valueAt(trace, "Canvas/Bubble/EN", "activeInHierarchy", 2.5), false);
    EXPECT_EQ(valueAt(trace, "Canvas/Fps", "activeInHierarchy", 2.5), false) << "no debug setting";
}

TEST(PlaygroundScene, FromTheMenuAndBackHome) {
    auto sim = simulate({{"scene", "Menu"}, {"seconds", 8}, {"settings", {{"request", 1}}}},
                        repoContent());
    ASSERT_TRUE(sim);
    while (sim->clock() < 0.5) sim->step();
    // The menu's own button, as a tap runs it (the row may have to be paged to show it).
    Entity* button = sim->engine().scene().find("Canvas/Games/Row/Playground");
    ASSERT_TRUE(button);
    button->get<Button>()->onClick.invoke();
    while (sim->clock() < 3.0 && sim->engine().scene().info().name != "Playground") sim->step();
    ASSERT_EQ(sim->engine().scene().info().name, "Playground");
    for (int i = 0; i < 30; ++i) sim->step();
    const auto home = elementScreenCentre(*sim->engine().scene().find("Canvas/Home"));
    ASSERT_TRUE(home);
    EXPECT_EQ(raycastElement(sim->engine().scene(), *home)->path(), "Canvas/Home");
    sim->engine().scene().find("Canvas/Home")->get<Button>()->onClick.invoke();
    const json& trace = sim->run();
    EXPECT_EQ(sceneNames(trace),
              (std::vector<std::string>{"Menu", "Playground", "Loading", "Menu"}));
}

}  // namespace
}  // namespace pimpo::test
