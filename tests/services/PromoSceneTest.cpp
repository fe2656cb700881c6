// Cross-promotion over several runs of the game with one settings file: every third start shows
// the first entry not yet followed, a second after the start; a link followed online retires its
// entry, offline it does not.
#include <gtest/gtest.h>

#include "tests/services/ServicesFixture.h"

namespace pimpo::test::services {
namespace {

// Plays whole starts of the game in the simulator and reads from the traces which promotion
// appeared. Starts within a test share one settings file, so the start counter and the followed
// entries build up from run to run, and the order of runs matters. The later scene test uses a
// single start to check how a panel and its optional background scale in and out. Promotion panels
// are JSON nodes whose buttons call back into the PromoAd component by name.
json entry(const std::string& name, const std::string& link) {
    return node(
        name, {rect(0, 0, 800, 600), {{"type", "AnimationPro"}}, {{"type", "EachPromo"}}},
        {node("Go", {rect(0, 0, 300, 300),
                     {{"type", "Image"}},
                     {{"type", "Button"}, {"onClick", {call("Promo", "PromoAd.Link", link)}}}})},
        false);
}

class PromoRuns : public ::testing::Test {
protected:
    ServicesContent content;
    std::string settings;
    void SetUp() override {
        content.scene("Menu",
                      {entry("PromoA", "https://pimpo.example/a"),
                       entry("PromoB", "https://pimpo.example/b")},
                      {node("Promo", {{{"type", "PromoAd"},
                                       {"afterTimes", 3},
                                       {"useAnalytics", true},
                                       {"startEvent", "promo_shown"},
                                       {"clickedEvent", "promo_clicked"},
                                       {"promos", {"Canvas/PromoA", "Canvas/PromoB"}}}})});
        // The file lies in this test's own content folder, so each test begins with a count of
        // zero and nothing followed.
        settings = (content.root() / "settings.db").string();
    }
    // One start of the game; `follow` taps the shown entry's button at 1.3 s.
    json start(bool follow = false, bool online = true) {
        // The probes at 0.9 and 1.1 s stand on either side of the one-second delay, and the run
        // ends at 1.5 s to leave room for a tap.
        json input{{"scene", "Menu"},
                   {"seconds", 1.5},
                   {"settingsFile", settings},
                   {"device", {{"online", online}}},
                   {"events", json::array()},
                   {"probes",
                    {probeAt(0.9, "Canvas/PromoA", "", "active"),
                     probeAt(1.1, "Canvas/PromoA", "", "active"),
                     probeAt(1.1, "Canvas/PromoB", "", "active")}}};
        // Later than the last probe, so following an entry cannot change what this start is
        // reported to have shown.
        if (follow) addEvents(input, tap(1.3, 0, 0));
        auto sim = simulate(input, content.root());
        return sim ? sim->run() : json();
    }
    static std::string shown(const json& trace) {
        const auto p = probesByKey(trace);
        // A counts as shown on time only if it is inactive at 0.9 s and active at 1.1 s; active at
        // both gives "A early", which matches no expected list. A missing probe is treated as not
        // shown.
        if (p.count("Canvas/PromoA .active@1.10") && p.at("Canvas/PromoA .active@1.10") == true)
            return p.at("Canvas/PromoA .active@0.90") == true ? "A early" : "A";
        if (p.count("Canvas/PromoB .active@1.10") && p.at("Canvas/PromoB .active@1.10") == true)
            return "B";
        return "-";
    }
};

TEST_F(PromoRuns, EveryThirdStartOffersTheFirstEntryNotFollowed) {
    std::vector<std::string> seen;
    for (int run = 1; run <= 9; ++run) {
        // Followed offline on the 3rd start (still offered on the 6th), online on the 6th.
        const json trace = start(run == 3 || run == 6, run != 3);
        seen.push_back(shown(trace));
        if (run == 3) {
            // Being offline does not stop the link from being opened or the click from being
            // counted; it only keeps the entry on offer.
            EXPECT_EQ(eventsOf(trace, "url").at(0)["url"], "https://pimpo.example/a");
            EXPECT_EQ(where(trace, "analytics", "name", "promo_clicked").size(), 1u);
        }
        // Each start writes the counter exactly once, and the value keeps growing after an offer
        // instead of returning to zero.
        const auto counts = where(trace, "settings", "key", "PromoCount");
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts[0]["value"], run);
    }
    // A returns on the 6th start because the offline tap did not retire it, and B takes its place
    // on the 9th after the online one.
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "-", "A", "-", "-", "A", "-", "-", "B"}));
}

TEST_F(PromoRuns, WhenEveryEntryIsFollowedStartsAreStillCountedButNothingShows) {
    // Taps on the 3rd and 6th starts, both online, retire A and then B.
    for (int run = 1; run <= 6; ++run) start(run % 3 == 0);
    const json trace = start();
    EXPECT_EQ(where(trace, "log", "line", "nawel").size(), 0u);
    EXPECT_EQ(where(trace, "log", "line", "nol").size(), 0u);
    EXPECT_EQ(where(trace, "settings", "key", "PromoCount").at(0)["value"], 7);
    // The 9th start would be due an offer, but no entry remains.
    for (int run = 8; run <= 9; ++run) EXPECT_EQ(shown(start()), "-");
    // Elsewhere, a followed entry goes as soon as it is created; one not followed stays.
    content.scene("Shelf", {node("PromoA", {rect(0, 0), {{"type", "EachPromo"}}}),
                            node("PromoC", {rect(0, 0), {{"type", "EachPromo"}}})});
    // Uses the same settings file, where A is marked as followed and PromoC has never been seen.
    // The probes ask for "exists" because a followed entry is removed and not merely hidden.
    auto sim = simulate({{"scene", "Shelf"},
                         {"seconds", 0.2},
                         {"settingsFile", settings},
                         {"probes",
                          {probeAt(0.1, "Canvas/PromoA", "", "exists"),
                           probeAt(0.1, "Canvas/PromoC", "", "exists")}}},
                        content.root());
    ASSERT_TRUE(sim);
    const auto p = probesByKey(sim->run());
    EXPECT_EQ(p.at("Canvas/PromoA .exists@0.10"), false);
    EXPECT_EQ(p.at("Canvas/PromoC .exists@0.10"), true);
}

// A panel part that scales its "Card" in on "start" and hides itself after "end".
json animated(const std::string& path) {
    // Builds one animation step that brings the panel's card to the given scale in both directions
    // over the given time.
    auto scaleCard = [&](float scale, float seconds) {
        return json{{"checkDot", true},    {"anotherObject", true},   {"obj", path + "/Card"},
                    {"offPosition", true}, {"scale", {scale, scale}}, {"durationDot", seconds}};
    };
    return {{"type", "AnimationPro"},
            {"someAnimation",
             {{{"trigger", true}, {"name", "start"}, {"al", {scaleCard(1, 0.2)}}},
              {{"trigger", true},
               {"name", "end"},
               {"objectsToDeactive", {path}},
               {"al", {scaleCard(0.1, 0.2)}}}}}};
}

// The card a panel scales in, starting small.
json card(const json& rectangle) {
    json c = node("Card", {rectangle});
    // Starts at a tenth of full size, so a card that was never animated reads 0.1 and one that was
    // scaled in reads 1.
    c["scale"] = {0.1, 0.1};
    return c;
}

TEST(PromoScene, ThePanelAndItsBackgroundAnimateInAndOutWithoutABackgroundTheEntryStill) {
    for (const bool withBg : {true, false}) {
        SCOPED_TRACE(withBg ? "background" : "no background");
        ServicesContent content;
        const json small = {{"type", "UiRect"}, {"sizeDelta", {400, 400}}};
        // With afterTimes at 1 the very first start makes the offer, so no earlier runs are
        // needed.
        json promo{{"type", "PromoAd"},
                   {"afterTimes", 1},
                   {"startEvent", "shown"},
                   {"promos", {"Canvas/PromoA"}}};
        // Cover is in the scene either way; only this reference ties it to the promotion.
        if (withBg) promo["bg"] = "Canvas/Cover";
        content.scene(
            "Menu",
            {node("Cover", {rect(0, 0, 1920, 1080), animated("Canvas/Cover")}, {card(small)}),
             node("PromoA", {rect(0, 0, 800, 600), animated("Canvas/PromoA")},
                  {card(small), node("Close", {rect(0, -200),
                                               {{"type", "Image"}},
                                               {{"type", "Button"},
                                                {"onClick", {call("Promo", "PromoAd.Exit")}}}})},
                  false)},
            {node("Promo", {promo})});
        json input{{"scene", "Menu"},
                   {"seconds", 2.5},
                   {"events", json::array()},
                   {"probes", json::array()}};
        // Presses Close after the probes at 1.5 s. The offer comes at about 1 s and scales for 0.2
        // s, so it is at rest by then; closing takes another 0.2 s and is over well before 2.4 s.
        addEvents(input, tap(1.6, 0, -200));
        for (double t : {1.5, 2.4}) {
            for (const char* e : {"Canvas/Cover", "Canvas/PromoA"}) {
                input["probes"].push_back(probeAt(t, e, "", "active"));
                input["probes"].push_back(probeAt(t, std::string(e) + "/Card", "", "scale"));
            }
        }
        auto sim = simulate(input, content.root());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        const auto p = probesByKey(trace);
        EXPECT_EQ(p.at("Canvas/PromoA .active@1.50"), true);
        EXPECT_NEAR(p.at("Canvas/PromoA/Card .scale@1.50")[0].get<double>(), 1.0, 1e-4);
        // Without the reference the cover's card keeps its starting scale, which shows that its
        // start animation was not triggered.
        EXPECT_NEAR(p.at("Canvas/Cover/Card .scale@1.50")[0].get<double>(), withBg ? 1.0 : 0.1,
                    1e-4);
        EXPECT_EQ(p.at("Canvas/PromoA .active@2.40"), false);
        // A linked cover hides itself after its end animation, while an unlinked one stays active
        // throughout.
        EXPECT_EQ(p.at("Canvas/Cover .active@2.40"), !withBg);
        // startEvent is set, but that alone sends nothing.
        EXPECT_TRUE(eventsOf(trace, "analytics").empty()) << "useAnalytics is off";
    }
}

}  // namespace
}  // namespace pimpo::test::services
