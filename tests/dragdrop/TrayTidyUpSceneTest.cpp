// The TidyUp scene of the repository's content, played the way a child plays it: toys dragged
// onto the tray or tapped, the hidden slots revealed after the first three, then the closing and
// the way back to the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "tests/support/ScreenPoints.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

class TrayTidyUpScene : public ::testing::Test {
protected:
    // Toys and the tray in canvas units, mapped through the scene's own camera. The tray lies at
    // (0, -390); a dragged toy rides 100 units above the finger, so a finger at (0, -450) puts it
    // on the tray.
    json dragToTray(double at, double x, double y) const {
        return {{"at", at},
                {"do", "drag"},
                {"from", points.px(float(x), float(y))},
                {"to", points.px(0, -450)},
                {"duration", 0.4}};
    }
    void tap(json& events, double at, double x, double y) const {
        const Vec2 p = points.at(float(x), float(y));
        events.push_back({{"at", at}, {"do", "pointerDown"}, {"x", p.x}, {"y", p.y}});
        events.push_back({{"at", at + 0.1}, {"do", "pointerUp"}});
    }
    void run(json events, json probes, double seconds) {
        json input{{"scene", "TidyUp"},
                   {"seconds", seconds},
                   {"events", std::move(events)},
                   {"probes", std::move(probes)}};
        auto sim = simulate(input, repoContent());
        ASSERT_TRUE(sim);
        trace = sim->run();
        seen = probesByKey(trace, 1);
    }
    const CanvasPoints points{"TidyUp"};
    json trace;
    std::map<std::string, json> seen;
};

const char* const kSlot = "Canvas/Tray/Content/Slot";

TEST_F(TrayTidyUpScene, PlaysThroughToTheMenu) {
    json events = json::array();
    events.push_back(dragToTray(0.3, 480, 190));  // the fish: not yet
    events.push_back(dragToTray(1.0, -640, 60));  // ball
    tap(events, 2.0, -260, 170);                  // block
    events.push_back(dragToTray(3.0, 120, 40));   // teddy: the third
    events.push_back(dragToTray(5.5, 480, 190));  // fish, now revealed
    tap(events, 6.8, -470, -130);                 // cookie
    json probes = json::array();
    probes.push_back(probeAt(0.9, "Canvas/Fish", "UiRect", "anchoredPosition"));
    probes.push_back(probeAt(0.9, "Canvas/Tray", "ToScrollBar", "countChecker"));
    for (const char* toy : {"Ball", "Block", "Teddy", "Fish", "Cookie"})
        probes.push_back(probeAt(7.6, std::string(kSlot) + toy + "/" + toy, "", "exists"));
    for (double at : {3.9, 5.4})
        probes.push_back(probeAt(at, "Canvas/Tray/Content", "UiRect", "anchoredPosition"));
    probes.push_back(probeAt(7.6, "Canvas/Done", "", "active"));
    probes.push_back(probeAt(9.0, "Canvas/Done", "", "active"));
    probes.push_back(probeAt(9.0, "Canvas/Cheer", "", "active"));
    run(events, probes, 14);

    // Before the reveal the fish takes no touch: the drag goes nowhere.
    EXPECT_EQ(seen["Canvas/Fish UiRect.anchoredPosition@0.9"], json({480, 190}));
    EXPECT_EQ(seen["Canvas/Tray ToScrollBar.countChecker@0.9"], 0);
    for (const char* toy : {"Ball", "Block", "Teddy", "Fish", "Cookie"})
        EXPECT_EQ(seen[std::string(kSlot) + toy + "/" + toy + " .exists@7.6"], true) << toy;
    // The third lands at about 3.4 s; 1.3 s after the count the tray moves two slots left.
    EXPECT_EQ(seen["Canvas/Tray/Content UiRect.anchoredPosition@3.9"], json({0, 0}));
    EXPECT_EQ(seen["Canvas/Tray/Content UiRect.anchoredPosition@5.4"], json({-480, 0}));
    EXPECT_EQ(seen["Canvas/Done .active@7.6"], false);
    EXPECT_EQ(seen["Canvas/Done .active@9.0"], true);
    EXPECT_EQ(seen["Canvas/Cheer .active@9.0"], true);
    const auto scenes = eventsOf(trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Menu");
    EXPECT_GT(scenes[1]["time"].get<double>(), 10);
}

TEST_F(TrayTidyUpScene, NothingEndsBeforeTheLastToy) {
    json events = json::array();
    events.push_back(dragToTray(0.5, -640, 60));
    tap(events, 1.5, -260, 170);
    events.push_back(dragToTray(2.5, 120, 40));
    events.push_back(dragToTray(5.0, 480, 190));
    json probes = json::array(
        {probeAt(11.9, "Canvas/Done", "", "active"), probeAt(11.9, "Canvas/Cookie", "", "exists")});
    run(events, probes, 12);
    EXPECT_EQ(seen["Canvas/Done .active@11.9"], false);
    EXPECT_EQ(seen["Canvas/Cookie .exists@11.9"], true);  // still lying there
    EXPECT_EQ(eventsOf(trace, "scene").size(), 1u);
}

}  // namespace
}  // namespace pimpo::test
