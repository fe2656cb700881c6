// The hide-and-seek scene played through the simulator the way a child plays it: wait for a
// kitten to peek, tap it, three times; each find fills a third of the bar and takes that kitten
// out of every hiding place, and the emptied first place ends the game back in the menu.
#include <gtest/gtest.h>

#include <map>

#include "tests/minigames/CharacterScenes.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

const std::string G = "Canvas/Garden/";

std::vector<std::string> allKittens() {
    std::vector<std::string> out;
    for (const char* spot : {"Spot1", "Spot2", "Spot3"}) {
        for (const char* name : {"Ginger", "Smokey", "Rosy"}) out.push_back(G + spot + "/" + name);
    }
    return out;
}

struct Peek {
    std::string kitten;
    double at = -1;
};

// The first kitten seen peeking after `after` s of a run with `events`.
Peek firstPeek(const json& events, double after) {
    json input{{"scene", "HideAndSeek"}, {"seconds", after + 6}, {"events", events}};
    for (const std::string& k : allKittens()) {
        input["probes"].push_back({{"at", after},
                                   {"every", 0.1},
                                   {"entity", k},
                                   {"component", "AnimationManagerDemo"},
                                   {"field", "Play"}});
    }
    auto sim = simulate(input, repoContent());
    if (!sim) return {};
    for (const json& e : eventsOf(sim->run(), "probe")) {
        if (e["value"] == true) return {e["entity"], e["time"]};
    }
    return {};
}

TEST(HideAndSeekScene, EachPeekingKittenTappedIsFoundUntilTheBarIsFull) {
    const std::vector<std::string> kittens = allKittens();
    const std::vector<Vec2> centres = centresIn("HideAndSeek", kittens);
    ASSERT_EQ(centres.size(), kittens.size());
    std::map<std::string, Vec2> where;
    for (size_t i = 0; i < kittens.size(); ++i) where[kittens[i]] = centres[i];

    json events = json::array();
    std::vector<std::string> found;
    double after = 0;
    for (int find = 0; find < 3; ++find) {
        const Peek p = firstPeek(events, after);
        ASSERT_GE(p.at, 0) << "no kitten peeked after " << after << " s";
        const double t = p.at + 0.7;  // up at its full height
        for (const json& e : tap(t, where[p.kitten])) events.push_back(e);
        found.push_back(p.kitten);
        after = t + 1.3;  // the found kitten has faded out and gone
    }

    json input{{"scene", "HideAndSeek"}, {"seconds", after + 7}, {"events", events}};
    input["probes"] = {probeAt(after - 1.2, "Canvas/Bar/Fill", "Image", "fillAmount"),
                       probeAt(after, "Canvas/Bar/Fill", "Image", "fillAmount"),
                       probeAt(after, G + "Spot1", "", "childCount"),
                       probeAt(after, G + "Spot2", "", "childCount"),
                       probeAt(after + 1.2, "Canvas/Check", "", "activeInHierarchy")};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_NEAR(probed(trace, "Canvas/Bar/Fill", "fillAmount", after - 1.2).get<double>(), 1, 1e-5);
    EXPECT_EQ(probed(trace, G + "Spot2", "childCount", after), 0);  // each name left everywhere
    EXPECT_EQ(probed(trace, G + "Spot1", "childCount", after), 0);
    EXPECT_EQ(probed(trace, "Canvas/Check", "activeInHierarchy", after + 1.2), true);
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"HideAndSeek", "Loading", "Menu"}));
    // Three different kittens were found (a name goes from every place at once).
    std::vector<std::string> names;
    for (const std::string& k : found) names.push_back(k.substr(k.rfind('/') + 1));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST(HideAndSeekScene, ATapOnAHidingPlaceWithNobodyPeekingFindsNothing) {
    const Vec2 spot = centresIn("HideAndSeek", {G + "Spot1/Smokey"}).at(0);
    json input{{"scene", "HideAndSeek"}, {"seconds", 1.5}, {"events", tap(0.5, spot)}};
    input["probes"] = {probeAt(1.4, "Canvas/Bar/Fill", "Image", "fillAmount"),
                       probeAt(1.4, G + "Spot1", "", "childCount")};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(probed(trace, "Canvas/Bar/Fill", "fillAmount", 1.4), 0);
    EXPECT_EQ(probed(trace, G + "Spot1", "childCount", 1.4), 3);
}

TEST(HideAndSeekScene, APeekingKittenIsDrawnAboveItsHidingPlaceAndHiddenOnesAreNot) {
    const Peek p = firstPeek(json::array(), 0);
    ASSERT_GE(p.at, 0);
    const auto fur = [](Rgba c) {  // the ginger or grey fur, not the sky, grass or bushes
        return (c.r > 230 && c.g > 130 && c.g < 200 && c.b < 110) ||
               (c.r > 160 && c.r < 200 && c.g > 180 && c.g < 215 && c.b > 205 && c.b < 235);
    };
    auto hidden = runTo({{"scene", "HideAndSeek"}, {"seconds", 0.5}});
    auto peeking = runTo({{"scene", "HideAndSeek"}, {"seconds", p.at + 0.8}});
    ASSERT_TRUE(hidden && peeking);
    const Entity* window = peeking->engine().scene().find(p.kitten);
    ASSERT_TRUE(window);
    EXPECT_LT(Frame(*hidden).count(*window, fur), 50);
    EXPECT_GT(Frame(*peeking).count(*window, fur), 3000);
}

}  // namespace
}  // namespace pimpo::test
