// The dressing-up scene played through the simulator the way a child plays it: from the menu,
// trays opened and items tapped, the kitten drawn wearing them, and the check button back to the
// menu.
#include <gtest/gtest.h>

#include "tests/minigames/CharacterScenes.h"
#include "tests/support/MenuPaging.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

const std::string T = "Canvas/Trays/";

const auto kRed = [](Rgba p) {
    return p.r > 235 && p.g > 70 && p.g < 110 && p.b > 75 && p.b < 115;
};
const auto kGreen = [](Rgba p) {
    return p.g > 190 && p.r > 60 && p.r < 100 && p.b > 85 && p.b < 125;
};

TEST(DressingUpScene, FromTheMenuTheKittenWearsEveryChoiceAndTheCheckEndsTheGame) {
    const auto at =
        centresIn("DressingUp", {"Canvas/Tabs/Top", T + "Top/Content/top_red", "Canvas/Tabs/Hat",
                                 T + "Hat/Content/cap_hero", "Canvas/Done", "Canvas/Down",
                                 T + "Hat/Content/hat_crown"});
    ASSERT_EQ(at.size(), 7u);
    json input{{"scene", "Menu"}, {"seconds", 12}};
    input["events"] = json::array();
    // The scene is up at about 1.7 s; the hat tray is shown first.
    const std::vector<Vec2> taps = {at[0], at[1], at[2], at[3], at[5]};
    for (size_t i = 0; i < taps.size(); ++i)
        for (const json& e : tap(2.5 + double(i) * 0.6, taps[i])) input["events"].push_back(e);
    // Pushed up by one item: the crown, last of the hat tray, stands where the third was.
    const Vec2 crown{at[6].x, at[6].y + 220 * 720 / 1080.0f};
    for (const json& e : tap(5.8, crown)) input["events"].push_back(e);
    for (const json& e : tap(6.6, at[4])) input["events"].push_back(e);
    input["probes"] = {probeAt(4.5, "Canvas/Kitten", "SkeletalAnimation", "skin"),
                       probeAt(6.4, "Canvas/Kitten", "SkeletalAnimation", "skin"),
                       probeAt(6.4, "Canvas/Trays/Hat/Content", "UiRect", "anchoredPosition")};
    const double shift = openGameFromMenu(input, "DressingUp", 0.5);
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(probed(trace, "Canvas/Kitten", "skin", 4.5 + shift),
              json({"cap_hero", "top_red", "cap_bant"}));
    EXPECT_EQ(probed(trace, "Canvas/Kitten", "skin", 6.4 + shift), json({"hat_crown", "top_red"}));
    EXPECT_EQ(probed(trace, "Canvas/Trays/Hat/Content", "anchoredPosition", 6.4 + shift), json({0, 220}));
    EXPECT_EQ(sceneNames(trace),
              (std::vector<std::string>{"Menu", "DressingUp", "Loading", "Menu"}));
}

TEST(DressingUpScene, TheKittenIsDrawnInTheTopChosenNotTheOneBefore) {
    const auto at = centresIn(
        "DressingUp", {"Canvas/Tabs/Top", T + "Top/Content/top_red", T + "Top/Content/top_green"});
    ASSERT_EQ(at.size(), 3u);
    json red{{"scene", "DressingUp"}, {"seconds", 2.5}, {"events", json::array()}};
    for (const json& e : tap(0.5, at[0])) red["events"].push_back(e);
    for (const json& e : tap(1.0, at[1])) red["events"].push_back(e);
    json green = red;
    for (const json& e : tap(1.5, at[2])) green["events"].push_back(e);
    auto inRed = runTo(red);
    auto inGreen = runTo(green);
    ASSERT_TRUE(inRed && inGreen);
    const Entity* kitten = inRed->engine().scene().find("Canvas/Kitten");
    ASSERT_TRUE(kitten);
    const Frame r(*inRed), g(*inGreen);
    EXPECT_GT(r.count(*kitten, kRed), 3000);
    EXPECT_LT(r.count(*kitten, kGreen), 100);
    EXPECT_GT(g.count(*kitten, kGreen), 3000);
    EXPECT_LT(g.count(*kitten, kRed), 100);
}

}  // namespace
}  // namespace pimpo::test
