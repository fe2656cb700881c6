// Analytics events by name and the privacy request, through the simulator.
#include <gtest/gtest.h>

#include "tests/services/ServicesFixture.h"

namespace pimpo::test::services {
namespace {

// Builds small scenes as JSON, runs them in the simulator with timed taps, and checks the
// resulting trace or probes. The analytics test compares the names sent by a scene start and by a
// button's two bound calls. The privacy test runs one scene twice over the same settings file, so
// that an acceptance made in the first run decides what the second shows.
TEST(AnalyticsScene, SendsTheStartEventWhenConfiguredAndBoundEventsByName) {
    struct Case {
        bool start;
        std::vector<std::string> events;
    };
    // The tap sends "ball" and then the empty name in the order they are bound; "menu_open" comes
    // first, and only when start is set.
    for (const Case& c : {Case{true, {"menu_open", "ball", ""}}, Case{false, {"ball", ""}}}) {
        ServicesContent content;
        content.scene(
            "Menu",
            {node("Ball", {rect(0, 0),
                           {{"type", "Image"}},
                           {{"type", "Button"},
                            {"onClick",
                             {call("Stats", "Analytics.CallAnalytics", "ball"),
                              call("Stats", "Analytics.CallAnalytics", "")}}}})},
            {node("Stats", {{{"type", "Analytics"}, {"start", c.start}, {"name", "menu_open"}}})});
        json input{{"scene", "Menu"},
                   {"seconds", 1},
                   {"device", {{"online", false}}},
                   {"events", json::array()}};
        // The tap falls at half a second, after the scene start, and at the position given to
        // Ball.
        addEvents(input, tap(0.5, 0, 0));
        auto sim = simulate(input, content.root());
        ASSERT_TRUE(sim);
        std::vector<std::string> names;
        for (const json& e : eventsOf(sim->run(), "analytics")) names.push_back(e["name"]);
        EXPECT_EQ(names, c.events) << "offline too: nothing leaves the machine";
    }
}

TEST(PrivacyScene, TheRequestShowsUntilAcceptedAndLaterScenesStartAccepted) {
    ServicesContent content;
    content.scene(
        "First",
        {node("Privacy", {rect(0, 0, 1920, 1080)},
              {node("Accept",
                    {rect(0, -300, 300, 300),
                     {{"type", "Image"}},
                     {{"type", "Button"},
                      {"onClick",
                       {call("Canvas", "MainCanvas.Accept"),
                        call("Canvas", "MainCanvas.DeactiveEntity", "Canvas/Privacy")}}}})}),
         node("Play", {rect(0, 300)}), node("Music", {rect(300, 300)})},
        {node("Policy", {{{"type", "PrivacyPolicy"},
                          {"CanvasPrivacy", "Canvas/Privacy"},
                          {"restObjects", {"Canvas/Play", "Canvas/Music"}}}})});
    // Both runs name this file, which is what carries the acceptance from one to the other.
    const std::string settings = (content.root() / "settings.db").string();
    auto run = [&](std::vector<json> events) {
        json input{{"scene", "First"},
                   {"seconds", 1},
                   {"settingsFile", settings},
                   {"events", events},
                   {"probes", json::array()}};
        // Probing at 0.2 s comes before the tap at 0.5 s, so the first run reports the state
        // before acceptance, not its result.
        for (const char* e : {"Canvas/Privacy", "Canvas/Play", "Canvas/Music"})
            input["probes"].push_back(probeAt(0.2, e, "", "active"));
        auto sim = simulate(input, content.root());
        // If the simulation cannot be built the map is empty. Looking up a key then yields a null
        // JSON value, which equals neither true nor false, so the expectations fail without a
        // crash.
        return sim ? probesByKey(sim->run()) : std::map<std::string, json>{};
    };
    // The tap uses the Accept button's own position, (0, -300).
    auto fresh = run(tap(0.5, 0, -300));
    EXPECT_EQ(fresh["Canvas/Privacy .active@0.20"], true);
    EXPECT_EQ(fresh["Canvas/Play .active@0.20"], false);
    EXPECT_EQ(fresh["Canvas/Music .active@0.20"], false);
    // No tap this time: the panel is already hidden and the other objects shown from the stored
    // answer alone.
    auto accepted = run({});
    EXPECT_EQ(accepted["Canvas/Privacy .active@0.20"], false);
    EXPECT_EQ(accepted["Canvas/Play .active@0.20"], true);
    EXPECT_EQ(accepted["Canvas/Music .active@0.20"], true);
}

}  // namespace
}  // namespace pimpo::test::services
