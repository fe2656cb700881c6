// The services in the shipped scenes: the privacy request of the first launch, the menu's video
// button and its promotion panel, the rate-us gate and the prompt it marks when due.
#include <gtest/gtest.h>

#include "tests/services/ServicesFixture.h"

namespace pimpo::test::services {
namespace {

// Plays the game's own scenes from the repository content and checks which panels are active at
// set times, what is stored and which adverts are asked for. Taps are given in canvas positions,
// so moving a button in a shipped scene means changing the numbers here. Two tests repeat a scene
// over one settings file to follow counters from launch to launch; in them the simulator is made
// inside the loop, so one run has ended before the next opens the file.
TEST(ShippedServices, TheFirstLaunchWaitsForThePrivacyRequestAndTheMenuGetsTheConsent) {
    json input{{"seconds", 8},
               {"events", json::array()},
               {"probes",
                {probeAt(0.5, "PrivacyCanvas/Request", "", "active"),
                 probeAt(0.5, "Canvas/Bar", "", "active")}}};
    // No scene is named in the input, so the run begins at the first one. The request is left
    // unanswered until 4.0 to show that the start-up waits.
    addEvents(input, tap(4.0, 0, -230));  // the big check mark
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json trace = sim->run();
    const auto p = probesByKey(trace);
    EXPECT_EQ(p.at("PrivacyCanvas/Request .active@0.50"), true);
    EXPECT_EQ(p.at("Canvas/Bar .active@0.50"), false);
    const auto scenes = eventsOf(trace, "scene");
    ASSERT_EQ(sceneNames(trace), (std::vector<std::string>{"Start", "Menu"}));
    // The answer comes at 4.0, so the menu follows at least two seconds after it.
    EXPECT_GT(scenes[1]["time"].get<double>(), 6.0) << "the start-up waited for the answer";
    EXPECT_EQ(sim->engine().settings().readInt("request"), 1);
    const auto inits = where(trace, "ad", "op", "init");
    // One init, already with the consent: an earlier one, made before the answer, would be counted
    // here too.
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0]["consent"], true);
    EXPECT_EQ(inits[0]["appKey"], "pimpo-house-ads");
    for (const json& e : where(trace, "ad", "op", "show")) EXPECT_NE(e["ad"], "banner");
}

TEST(ShippedServices, TheMenuVideoButtonOpensTheGiftAfterTheVideoAndThePromotionComesThirdTime) {
    ServicesContent scratch;  // for the settings file only
    const std::string settings = (scratch.root() / "settings.db").string();
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        json input{{"scene", "Menu"},
                   {"seconds", 3},
                   {"settingsFile", settings},
                   {"events", json::array()},
                   {"probes",
                    {probeAt(2.5, "ServicesCanvas/PromoFishing", "", "active"),
                     probeAt(2.5, "ServicesCanvas/Gift", "", "active")}}};
        // Hits the video button in the first run alone. The other two just open the menu, to move
        // the promotion's count on.
        if (run == 1) addEvents(input, tap(1.5, 330, -330));
        auto sim = simulate(input, repoContent());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        const auto p = probesByKey(trace);
        // The count is kept in the shared settings file: the first and second openings leave the
        // panel closed and the third shows it.
        EXPECT_EQ(p.at("ServicesCanvas/PromoFishing .active@2.50"), run == 3);
        EXPECT_EQ(p.at("ServicesCanvas/Gift .active@2.50"), run == 1);
        if (run == 1) {
            const auto videos = where(trace, "ad", "ad", "nonSkippable");
            // The filter compares one member, here the kind of advert, so the operation is looked
            // for in a second step.
            EXPECT_TRUE(std::any_of(videos.begin(), videos.end(),
                                    [](const json& e) { return e["op"] == "show"; }));
        }
    }
}

// The probes lie close to both sides of the two second limit. For the hold from 3.0 to 5.5, the
// one at 4.9 is 1.9 s in and must find the panel closed, and the one at 5.2 is 2.2 s in and must
// find it open. The finger is still down then, so the panel opens during the hold and not on
// release.
TEST(ShippedServices, TheRateUsPanelOpensOnlyAfterTheGateIsHeldForTwoSecondsEveryTime) {
    const auto hold = [](double from, double to) {
        return std::vector<json>{at(from, "pointerDown", 560, 420),
                                 at(to, "pointerUp", 560, 420)};
    };
    json input{{"scene", "Menu"},
               {"seconds", 12},
               {"settings", {{"request", 1}}},
               {"events", json::array()},
               {"probes", json::array()}};
    // Held for 1.4 s; the probe at 2.5 shows that nothing opens afterwards either.
    addEvents(input, hold(0.5, 1.9));      // let go too early
    addEvents(input, hold(3.0, 5.5));      // held: the panel
    addEvents(input, tap(6.5, 470, 320));  // later: closed
    // The second hold proves that closing with later does not use the gate up, and that its time
    // is counted from zero again.
    addEvents(input, hold(8.0, 10.5));     // and again
    for (double t : {2.5, 4.9, 5.2, 7.0, 10.2})
        input["probes"].push_back(probeAt(t, "ServicesCanvas/RatePanel", "", "active"));
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json trace = sim->run();
    const auto p = probesByKey(trace);
    EXPECT_EQ(p.at("ServicesCanvas/RatePanel .active@2.50"), false);
    EXPECT_EQ(p.at("ServicesCanvas/RatePanel .active@4.90"), false);
    EXPECT_EQ(p.at("ServicesCanvas/RatePanel .active@5.20"), true);
    EXPECT_EQ(p.at("ServicesCanvas/RatePanel .active@7.00"), false);
    EXPECT_EQ(p.at("ServicesCanvas/RatePanel .active@10.20"), true);
    EXPECT_EQ(where(trace, "settings", "key", "later").size(), 1u);
}

// Every menu opening counts towards the prompt: every second one the gate wears a star. "Never
// again" in its panel takes the star off for good.
TEST(ShippedServices, TheGateMarksTheDuePromptEverySecondMenuUntilNeverAgain) {
    ServicesContent scratch;  // for the settings file only
    const std::string settings = (scratch.root() / "settings.db").string();
    // By the rule of every second opening, index 3 would be due as well. It is false because never
    // again is tapped in the run with index 1.
    const bool due[] = {false, true, false, false, false};
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        json input{{"scene", "Menu"},
                   {"seconds", 6},
                   {"settingsFile", settings},
                   {"settings", {{"request", 1}}},
                   {"events", json::array()},
                   {"probes", {probeAt(0.5, "ServicesCanvas/RateGate/Due", "", "active"),
                               probeAt(5.5, "ServicesCanvas/RateGate/Due", "", "active")}}};
        if (run == 1) {
            // A hold of 2.5 s, enough to open the panel that carries the never again button.
            addEvents(input, {at(1.0, "pointerDown", 560, 420), at(3.5, "pointerUp", 560, 420)});
            addEvents(input, tap(4.5, 220, -190));  // never again
        }
        auto sim = simulate(input, repoContent());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        const auto p = probesByKey(trace);
        EXPECT_EQ(p.at("ServicesCanvas/RateGate/Due .active@0.50"), due[run]);
        // Works out as false in every run: the star shown in the second run must be gone one
        // second after the tap at 4.5.
        EXPECT_EQ(p.at("ServicesCanvas/RateGate/Due .active@5.50"), due[run] && run != 1);
        // The openings go on being counted after never again, from 1 to 5, so it is not a stopped
        // counter that keeps the star away.
        EXPECT_EQ(sim->engine().settings().readInt("rateUsInt"), run + 1);
    }
}

}  // namespace
}  // namespace pimpo::test::services
