// The feeding scenes played through the simulator the way a child plays them: from the menu,
// treats dragged onto the kittens, the plate emptying, and the way back to the menu; and a frame
// of the kittens eating drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/minigames/CharacterScenes.h"
#include "tests/support/MenuPaging.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

const std::string P = "Canvas/Play/";

TEST(FeedingScene, FromTheMenuBothKittensEatAndThePlateEmptiesIntoTheEnding) {
    const auto at =
        centresIn("Feeding", {P + "Fish", P + "Cookie", P + "OrangeKitten", P + "GreyKitten"});
    ASSERT_EQ(at.size(), 4u);
    json input{{"scene", "Menu"}, {"seconds", 13}};
    input["events"] = json::array();
    // The feeding scene is up at about 1.7 s.
    input["events"].push_back(drag(2.5, at[0], {at[0].x + 20, at[0].y + 60}, 0.3));  // a miss
    input["events"].push_back(drag(3.5, at[0], at[2]));  // the fish to the orange kitten
    input["events"].push_back(drag(5.0, at[1], at[3]));  // the cookie to the grey kitten
    input["probes"] = {
        probeAt(3.3, P + "Fish", "", "screenPosition"),
        probeAt(4.5, P + "OrangeKitten", "SkeletalAnimation", "currentAnimation"),
        probeAt(4.5, P + "Plate/Plate1", "", "activeInHierarchy"),
        probeAt(6.0, P + "GreyKitten", "SkeletalAnimation", "currentAnimation"),
        probeAt(6.0, P + "Plate/Plate2", "", "activeInHierarchy"),
        probeAt(6.0, P + "Plate", "Plate", "x"),
        probeAt(7.9, P + "HelpMarker", "", "activeInHierarchy"),
        probeAt(7.9, "Canvas/Check", "", "activeInHierarchy"),
    };
    const double shift = openGameFromMenu(input, "Feeding", 0.5);
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    const json back = probed(trace, P + "Fish", "screenPosition", 3.3 + shift);
    ASSERT_TRUE(back.is_array()) << back;
    EXPECT_NEAR(back[0].get<float>(), at[0].x, 1);  // sprang home after the miss
    EXPECT_NEAR(back[1].get<float>(), at[0].y, 1);
    EXPECT_EQ(probed(trace, P + "OrangeKitten", "currentAnimation", 4.5 + shift), "eat");
    EXPECT_EQ(probed(trace, P + "Plate/Plate1", "activeInHierarchy", 4.5 + shift), true);
    EXPECT_EQ(probed(trace, P + "GreyKitten", "currentAnimation", 6.0 + shift), "eat");
    EXPECT_EQ(probed(trace, P + "Plate/Plate2", "activeInHierarchy", 6.0 + shift), true);
    // The marker the hint points at goes with the grey kitten's meal; the closing steps run.
    EXPECT_EQ(probed(trace, P + "HelpMarker", "activeInHierarchy", 7.9 + shift), json());
    EXPECT_EQ(probed(trace, "Canvas/Check", "activeInHierarchy", 7.9 + shift), true);
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Menu", "Feeding", "Loading", "Menu"}));
}

TEST(LollipopsScene, ThreeLollipopsAndTheSceneEndsBackInTheMenu) {
    const auto at = centresIn(
        "Lollipops", {P + "Lollipop1", P + "Lollipop2", P + "Lollipop3", P + "LolliKitten"});
    ASSERT_EQ(at.size(), 4u);
    json input{{"scene", "Lollipops"}, {"seconds", 11}};
    input["events"] = {drag(0.5, at[0], at[3]), drag(1.5, at[1], at[3]), drag(2.5, at[2], at[3])};
    input["probes"] = {
        {{"at", 0.2},
         {"every", 0.5},
         {"entity", P + "LolliKitten"},
         {"component", "eat_trigger"},
         {"field", "lollipopsCount"}},
        probeAt(1.65, P + "LolliKitten", "SkeletalAnimation", "currentAnimation"),
        probeAt(1.9, P + "LolliKitten", "SkeletalAnimation", "currentAnimation"),
        probeAt(5.5, "Canvas/Check", "", "activeInHierarchy"),
    };
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(probed(trace, P + "LolliKitten", "lollipopsCount", 1.2), 2);
    EXPECT_EQ(probed(trace, P + "LolliKitten", "lollipopsCount", 2.2), 1);
    EXPECT_EQ(probed(trace, P + "LolliKitten", "lollipopsCount", 3.2), 0);
    // The second lollipop arrives while the first is eaten: the first one's stop still comes.
    EXPECT_EQ(probed(trace, P + "LolliKitten", "currentAnimation", 1.65), "eat");
    EXPECT_EQ(probed(trace, P + "LolliKitten", "currentAnimation", 1.9), "idle");
    EXPECT_EQ(probed(trace, "Canvas/Check", "activeInHierarchy", 5.5), true);
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Lollipops", "Loading", "Menu"}));
}

TEST(FeedingScene, AfterAFewIdleSecondsTheFingerShowsTheFishTheWayToItsKitten) {
    json input{{"scene", "Feeding"}, {"seconds", 7}};
    input["probes"] = {
        probeAt(4.5, "Canvas/Finger", "Image", "color"),
        {{"at", 5.0}, {"every", 0.1}, {"entity", "Canvas/Finger"}, {"field", "screenPosition"}},
        {{"at", 5.0},
         {"every", 0.1},
         {"entity", "Canvas/Finger"},
         {"component", "Image"},
         {"field", "color"}}};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(probed(trace, "Canvas/Finger", "color", 4.5)[3], 0);
    double most = 0;
    for (const json& e : eventsOf(trace, "probe")) {
        if (e["field"] == "color") most = std::max(most, e["value"][3].get<double>());
    }
    EXPECT_GT(most, 0.5);  // shown
    const auto at = centresIn("Feeding", {P + "Fish", P + "OrangeKitten"});
    ASSERT_EQ(at.size(), 2u);
    const json start = probed(trace, "Canvas/Finger", "screenPosition", 5.1);
    const json later = probed(trace, "Canvas/Finger", "screenPosition", 6.4);
    // From the fish downwards, towards the orange kitten.
    EXPECT_NEAR(start[0].get<double>(), at[0].x, 40);
    EXPECT_LT(later[1].get<double>(), start[1].get<double>() - 40);
}

TEST(FeedingScene, TheEatingKittenIsDrawnWithItsMouthOpenAndTheTreatGone) {
    const auto at = centresIn("Feeding", {P + "Fish", P + "OrangeKitten"});
    ASSERT_EQ(at.size(), 2u);
    // The inside of the open mouth, and the golden fish biscuit.
    const auto mouth = [](Rgba p) { return p.r > 110 && p.r < 170 && p.g < 70 && p.b < 100; };
    const auto gold = [](Rgba p) { return p.r > 245 && p.g > 150 && p.g < 225 && p.b < 140; };
    auto idle = runTo({{"scene", "Feeding"}, {"seconds", 0.5}});
    auto eating =
        runTo({{"scene", "Feeding"}, {"seconds", 1.7}, {"events", {drag(0.5, at[0], at[1])}}});
    ASSERT_TRUE(idle && eating);
    const Entity* kitten = eating->engine().scene().find(P + "OrangeKitten");
    const Entity* fishHome = idle->engine().scene().find(P + "Fish");
    ASSERT_TRUE(kitten && fishHome);
    const Frame before(*idle), after(*eating);
    EXPECT_EQ(before.count(*kitten, mouth), 0);
    EXPECT_GT(after.count(*kitten, mouth), 40);
    EXPECT_GT(before.count(*fishHome, gold), 2000);
    EXPECT_LT(after.count(*fishHome, gold), 100);
}

}  // namespace
}  // namespace pimpo::test
