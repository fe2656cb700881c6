// The menu: a tap on each game button opens its game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Raycast.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// Each value pairs a button's name under Canvas/Games/Row with the scene it must open. The test
// runs the menu for one frame to learn where that button stands on the screen, then runs it afresh
// with a press and a release at that point and compares the scenes visited.
struct GameButton {
    const char* button;
    const char* scene;
};

class MenuButtons : public ::testing::TestWithParam<GameButton> {};

TEST_P(MenuButtons, ATapOpensItsGame) {
    Vec2 centre;
    {
        auto sim = simulate({{"scene", "Menu"}, {"frames", 1}}, repoContent());
        ASSERT_TRUE(sim);
        sim->run();
        Entity* e = sim->engine().scene().find(std::string("Canvas/Games/Row/") + GetParam().button);
        ASSERT_TRUE(e);
        centre = elementScreenCentre(*e).value_or(Vec2{-1, -1});
    }
    // Three seconds is the longest the run may take. If the game never opens, the trace holds only
    // Menu and the comparison below fails.
    json input{{"scene", "Menu"},
               {"seconds", 3},
               {"stopWhen", {{"scene", GetParam().scene}, {"after", 0.1}}}};
    input["events"] = {{{"at", 0.5}, {"do", "pointerDown"}, {"x", centre.x}, {"y", centre.y}},
                       {{"at", 0.55}, {"do", "pointerUp"}, {"x", centre.x}, {"y", centre.y}}};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Menu", GetParam().scene}));
    EXPECT_TRUE(eventsOf(trace, "error").empty()) << trace.dump(1);
}

// The button's name becomes the test's suffix, so it must be unique and hold only characters
// googletest accepts there.
INSTANTIATE_TEST_SUITE_P(Games, MenuButtons,
                         ::testing::Values(GameButton{"Demo", "Demo"}, GameButton{"Checklist", "Checklist"},
                                           GameButton{"TidyUp", "TidyUp"},
                                           GameButton{"HintFinger", "HintFinger"}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace pimpo::test
