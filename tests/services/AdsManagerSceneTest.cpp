// The ads manager played through the simulator: the banner a scene asks for, the consent the
// service receives, the connectivity pass over the video buttons, the video-button flow and the
// interstitial the menu asks for.
#include <gtest/gtest.h>

#include "tests/services/ServicesFixture.h"

namespace pimpo::test::services {
namespace {

// A video button guarding a gift, an inactive second video button, a plain button and a button
// asking for an interstitial.
json adsScene(ServicesContent& content, json adsManager) {
    // Both connectivity events leave a named analytics mark, so a test can count how often the
    // manager fired them.
    json manager{{"type", "AdsManager"},
                 {"internetConnectionLoaded", {mark("online")}},
                 {"internetConnectionFailed", {mark("offline")}}};
    // Keys given by the test are added to these defaults or replace them; an empty object changes
    // nothing.
    manager.update(adsManager);
    // NonSkip stands before the gift call because ActiveWhenNonSkippableLoaded acts only once a
    // video has been scheduled. The 0.5 is the delay in seconds between the press and the video.
    const json videoButton = {
        rect(0, 0, 240, 240),
        {{"type", "Image"}},
        {{"type", "CanvasGroup"}},
        {{"type", "Button"},
         {"onClick",
          {call("Ads", "AdsManager.NonSkip", 0.5),
           call("Ads", "AdsManager.ActiveWhenNonSkippableLoaded", "Canvas/Gift")}}}};
    // The badge stands for the locked state and disappears on unlocking. It is no raycast target,
    // so it does not take presses away from the button beneath it.
    json video = node(
        "Video", videoButton,
        {node("Badge", {rect(80, 80, 60, 60), {{"type", "Image"}, {"raycastTarget", false}}})});
    video["tag"] = "AdButton";
    // Carries the same tag as the first button but starts inactive, to show that the connectivity
    // pass reaches inactive buttons as well.
    json spare = node("Spare", videoButton, {node("Badge", {rect(0, 0, 10, 10)})}, false);
    spare["tag"] = "AdButton";
    // The manager sits outside the canvas, so calls and probes address it as "Ads", while the
    // buttons are found under "Canvas/".
    content.scene("Shop",
                  {video, spare, node("Gift", {rect(-500, 0)}, {}, false),
                   node("Plain", {rect(500, 0),
                                  {{"type", "Image"}},
                                  {{"type", "Button"}, {"onClick", {mark("plain")}}}}),
                   node("AskAd", {rect(-500, -300),
                                  {{"type", "Image"}},
                                  {{"type", "Button"},
                                   {"onClick", {call("Ads", "AdsManager.Interstitial", 0.0)}}}})},
                  {node("Ads", {manager})});
    // The caller still has to set "seconds"; events and probes start as empty arrays to append to.
    return {{"scene", "Shop"}, {"events", json::array()}, {"probes", json::array()}};
}

TEST(AdsManagerScene, InitialisesTheServiceThenSetsTheSceneBanner) {
    struct Case {
        json config;
        const char* position;  // nullptr: no banner
    };
    // OFF_BANNER wins over BANNER_TOP, and the bottom is used whenever BANNER_TOP is not set, even
    // with BANNER_BOTTOM false.
    for (const Case& c :
         {Case{{{"OFF_BANNER", true}, {"BANNER_TOP", true}}, nullptr},
          Case{{{"BANNER_TOP", true}}, "top"}, Case{{{"BANNER_BOTTOM", false}}, "bottom"}}) {
        SCOPED_TRACE(c.config.dump());
        ServicesContent content;
        json input = adsScene(content, c.config);
        input["seconds"] = 1.5;
        auto sim = simulate(input, content.root());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        std::vector<std::string> ops;
        // Only the first frame with ad events is compared in order. Results of the loads arrive in
        // later frames and would mix into the list.
        const json firstFrame = eventsOf(trace, "ad").at(0)["frame"];
        for (const json& e : eventsOf(trace, "ad")) {
            if (e["frame"] != firstFrame) continue;
            std::string op = e["op"];
            if (e.contains("position")) op += " " + e["position"].get<std::string>();
            ops.push_back(op);
        }
        // Both positions are hidden before one is asked for. The banner is then merely waiting,
        // since its load was requested in this same frame.
        std::vector<std::string> expected{
            "testing", "permissionCheck", "permissionCheck", "init", "load", "load",
            "load",    "hide bottom",     "hide top"};
        if (c.position) expected.push_back(std::string("bannerWaiting ") + c.position);
        EXPECT_EQ(ops, expected);
        // The show event comes later, once the banner has loaded, so it is searched for in the
        // whole trace.
        const auto shown = where(trace, "ad", "ad", "banner");
        const auto banner = std::find_if(shown.begin(), shown.end(),
                                         [](const json& e) { return e["op"] == "show"; });
        if (c.position) {
            // Stops the case here if there was no show event, as the next line dereferences the
            // iterator.
            ASSERT_NE(banner, shown.end());
            EXPECT_EQ((*banner)["position"], c.position);
        } else {
            EXPECT_EQ(banner, shown.end());
        }
        EXPECT_EQ(where(trace, "ad", "op", "init").at(0)["appKey"], "house-key");
    }
}

// The banner keeps its strip from the first frame, loaded or not: the scene is laid out in the
// rest of the screen, presses there reach it, and a press on the loaded banner does not.
TEST(AdsManagerScene, TheSceneIsLaidOutClearOfTheBannersStrip) {
    struct Case {
        json config;
        float plainY;   // the Plain button's centre (canvas (500, 0)), screen pixels
        float stripY;   // a point in the strip; < 0: there is none
    };
    // The strip takes 90 of the screen's 720 pixels, leaving 630 for the 1080 canvas units. The
    // canvas shrinks evenly, so the button's x moves too: 640 + 500 * 0.667 is about 973 without a
    // banner and 640 + 500 * 0.583 about 932 with one.
    const float kept = 630.0f / 1080.0f, whole = 720.0f / 1080.0f;  // pixels per canvas unit
    // Screen y grows upwards. A bottom strip puts the canvas centre at 90 + 315 = 405, a top strip
    // leaves it at 315, and without a strip it is 360.
    for (const Case& c : {Case{{{"OFF_BANNER", true}}, 360, -1},
                          Case{json::object(), 90 + 315, 45},
                          Case{{{"BANNER_TOP", true}}, 315, 675}}) {
        SCOPED_TRACE(c.config.dump());
        ServicesContent content;
        json input = adsScene(content, c.config);
        input["seconds"] = 2;
        const float x = 640 + 500 * (c.stripY < 0 ? whole : kept);
        // Presses in screen pixels, unlike tap(), which takes canvas units; the strip lies outside
        // the canvas area.
        const auto press = [&](double t, float y) {
            input["events"].push_back({{"at", t}, {"do", "pointerDown"}, {"x", x}, {"y", y}});
            input["events"].push_back({{"at", t + 0.05}, {"do", "pointerUp"}});
        };
        // Early, while the banner still loads, then on the loaded banner, then on the button.
        if (c.stripY >= 0) press(0.1, c.stripY), press(1.5, c.stripY);
        press(1.7, c.plainY);
        // One probe falls before the banner has loaded and one after, so a layout that shifts when
        // the banner appears would fail.
        for (double t : {0.05, 1.8})
            input["probes"].push_back(probeAt(t, "Canvas/Plain", "", "screenPosition"));
        auto sim = simulate(input, content.root());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        const auto p = probesByKey(trace);
        for (const char* at : {"@0.05", "@1.80"}) {
            const json pos = p.at(std::string("Canvas/Plain .screenPosition") + at);
            EXPECT_NEAR(pos[0].get<float>(), x, 0.01) << at;
            EXPECT_NEAR(pos[1].get<float>(), c.plainY, 0.01) << at;
        }
        EXPECT_EQ(where(trace, "analytics", "name", "plain").size(), 1u);
        // Of the two presses in the strip only the one at 1.5 s counts as a click, because at 0.1
        // s no banner is showing yet.
        EXPECT_EQ(where(trace, "ad", "op", "clicked").size(), c.stripY < 0 ? 0u : 1u);
    }
}

TEST(AdsManagerScene, OnlyRequestOneGivesConsentToEveryRequest) {
    for (const json& request : {json(1), json(0), json(2), json(nullptr)}) {
        SCOPED_TRACE(request.dump());
        ServicesContent content;
        json input = adsScene(content, json::object());
        input["seconds"] = 1.5;
        // The null case leaves the setting out altogether, which must mean no consent, just like 0
        // and 2.
        if (!request.is_null()) input["settings"] = {{"request", request}};
        auto sim = simulate(input, content.root());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        const bool consent = request == json(1);
        // Counted so that the loop cannot pass merely because no event carried a consent value.
        int requests = 0;
        for (const json& e : eventsOf(trace, "ad")) {
            if (!e.contains("consent")) continue;
            EXPECT_EQ(e["consent"], consent) << e.dump();
            ++requests;
        }
        EXPECT_GE(requests, 5);  // init, three loads, the banner
    }
}

TEST(AdsManagerScene, VideoButtonsFollowTheNetworkEveryFrameInactiveOnesToo) {
    ServicesContent content;
    json input = adsScene(content, json::object());
    input["seconds"] = 3;
    // This assignment replaces the whole array, so it has to come before addEvents() appends the
    // tap.
    input["events"] = {{{"at", 1.0}, {"do", "online"}, {"value", false}},
                       {{"at", 2.0}, {"do", "online"}, {"value", true}}};
    addEvents(input, tap(1.5, 0, 0));  // a press on the dimmed button does nothing
    for (double t : {0.5, 1.5, 2.5})
        for (const char* e : {"Canvas/Video", "Canvas/Spare"})
            for (const char* f : {"alpha", "interactable"})
                input["probes"].push_back(probeAt(t, e, "CanvasGroup", f));
    // The image must stop taking presses as well; the dimmed look and the interactable flag are
    // probed on the canvas group above.
    input["probes"].push_back(probeAt(1.5, "Canvas/Video", "Image", "raycastTarget"));
    input["probes"].push_back(probeAt(2.5, "Canvas/Video", "Image", "raycastTarget"));
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    const json trace = sim->run();
    const auto p = probesByKey(trace);
    for (const char* e : {"Canvas/Video", "Canvas/Spare"}) {
        const std::string k = std::string(e) + " CanvasGroup.";
        EXPECT_EQ(p.at(k + "alpha@0.50"), 1.0);
        EXPECT_EQ(p.at(k + "alpha@1.50"), 0.5);
        EXPECT_EQ(p.at(k + "interactable@1.50"), false);
        EXPECT_EQ(p.at(k + "alpha@2.50"), 1.0);
        EXPECT_EQ(p.at(k + "interactable@2.50"), true);
    }
    EXPECT_EQ(p.at("Canvas/Video Image.raycastTarget@1.50"), false);
    EXPECT_EQ(p.at("Canvas/Video Image.raycastTarget@2.50"), true);
    // One mark per frame: 60 frames offline, the other 120 online.
    EXPECT_EQ(where(trace, "analytics", "name", "offline").size(), 60u);
    // 60 + 120 equals the 180 frames of the 3 s run, so each frame fires exactly one of the two
    // events.
    EXPECT_EQ(where(trace, "analytics", "name", "online").size(), 120u);
    // Shows that the video did take part in the run, so its absence among the shows below comes
    // from the press being refused.
    EXPECT_TRUE(where(trace, "ad", "ad", "nonSkippable").size() > 0);
    for (const json& e : where(trace, "ad", "op", "show")) EXPECT_NE(e["ad"], "nonSkippable");
}

TEST(AdsManagerScene, NonSkipUnlocksAtOnceShowsTheVideoLaterAndOnlyOnce) {
    ServicesContent content;
    json input = adsScene(content, json::object());
    // The video starts at about 2 s, so the close at 4 s comes 2 s into it and the one at 8 s
    // about 6 s into it.
    input["seconds"] = 9;
    addEvents(input, tap(1.5, 0, 0));    // the badge is up: unlock
    addEvents(input, tap(1.75, 0, 0));   // already unlocked: nothing
    addEvents(input, tap(3.0, 500, 0));  // under the video: the scene hears nothing
    input["events"].push_back({{"at", 4.0}, {"do", "adClose"}});  // too early: no close button
    input["events"].push_back({{"at", 8.0}, {"do", "adClose"}});
    // Both moments lie before the video appears at about 2 s: the gift opens on the press, not
    // after watching.
    for (double t : {1.55, 1.9}) {
        input["probes"].push_back(probeAt(t, "Canvas/Video/Badge", "", "active"));
        input["probes"].push_back(probeAt(t, "Canvas/Gift", "", "active"));
    }
    input["probes"].push_back(probeAt(1.55, "Ads", "AdsManager", "nonSkippableLoaded"));
    input["probes"].push_back(probeAt(1.55, "Ads", "AdsManager", "selected"));
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    const json trace = sim->run();
    const auto p = probesByKey(trace);
    EXPECT_EQ(p.at("Canvas/Video/Badge .active@1.55"), false);
    EXPECT_EQ(p.at("Canvas/Gift .active@1.55"), true);
    EXPECT_EQ(p.at("Ads AdsManager.nonSkippableLoaded@1.55"), true);
    EXPECT_EQ(p.at("Ads AdsManager.selected@1.55"), "Canvas/Video");
    // where() filters on one field, so the kind of ad is picked out here. A single entry means the
    // second tap scheduled nothing.
    std::vector<json> shows;
    for (const json& e : where(trace, "ad", "op", "show"))
        if (e["ad"] == "nonSkippable") shows.push_back(e);
    ASSERT_EQ(shows.size(), 1u);
    // Pressed in the frame of 1.5 s; the video 0.5 s later.
    EXPECT_NEAR(shows[0]["time"].get<double>(), 2.0 + 1.0 / 60, 1.5 / 60);
    EXPECT_TRUE(where(trace, "analytics", "name", "plain").empty());
    // The refused close at 4 s is reported as an error event and leaves the video open; it must be
    // the only error.
    ASSERT_EQ(eventsOf(trace, "error").size(), 1u);
    const auto closed = where(trace, "ad", "op", "close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["finished"], true);
}

TEST(AdsManagerScene, WithoutAVideoTheButtonStaysLocked) {
    ServicesContent content;
    json input = adsScene(content, json::object());
    input["seconds"] = 2;
    // The load itself fails here while the network stays up, so the button is not dimmed and the
    // tap does reach it.
    input["ads"] = {{"failLoads", {"nonSkippable"}}};
    addEvents(input, tap(1.5, 0, 0));
    // Unlocking takes effect at once, so 0.4 s after the tap is late enough to see that nothing
    // opened.
    input["probes"].push_back(probeAt(1.9, "Canvas/Video/Badge", "", "active"));
    input["probes"].push_back(probeAt(1.9, "Canvas/Gift", "", "active"));
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    const json trace = sim->run();
    const auto p = probesByKey(trace);
    EXPECT_EQ(p.at("Canvas/Video/Badge .active@1.90"), true);
    EXPECT_EQ(p.at("Canvas/Gift .active@1.90"), false);
    EXPECT_TRUE(where(trace, "ad", "op", "show").size() <= 1u);  // the banner at most
}

TEST(AdsManagerScene, InterstitialShowsOnlyOnceLoadedAndClosesFromTwoSeconds) {
    ServicesContent content;
    // With the banner off, any show event in the trace must be the interstitial.
    json input = adsScene(content, {{"OFF_BANNER", true}});
    input["seconds"] = 6;
    // Had this early request been remembered, the ad would have appeared on loading and the show
    // time checked below would be wrong.
    addEvents(input, tap(0.5, -500, -300));  // nothing loaded yet: nothing, no retry
    addEvents(input, tap(1.5, -500, -300));
    // The ad appears at about 1.53 s, so this close comes just under 1 s into it and is refused;
    // the one at 4 s comes about 2.5 s into it and is accepted.
    input["events"].push_back({{"at", 2.5}, {"do", "adClose"}});
    input["events"].push_back({{"at", 4.0}, {"do", "adClose"}});
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    const json trace = sim->run();
    const auto shows = where(trace, "ad", "op", "show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["ad"], "interstitial");
    EXPECT_NEAR(shows[0]["time"].get<double>(), 1.5 + 2.0 / 60, 1.5 / 60);
    EXPECT_EQ(eventsOf(trace, "error").size(), 1u) << "the close at 2.5 s came too early";
    EXPECT_EQ(where(trace, "ad", "op", "close").size(), 1u);
}

TEST(AdsManagerScene, OfflineALoadedInterstitialExpiresAndTheRequestDoesNothing) {
    ServicesContent content;
    json input = adsScene(content, {{"OFF_BANNER", true}});
    input["seconds"] = 3;
    // By 1.5 s the ads have loaded, so the loss of the network hits loaded ads, half a second
    // before the tap asks for one.
    input["events"] = {{{"at", 1.5}, {"do", "online"}, {"value", false}}};
    addEvents(input, tap(2.0, -500, -300));
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    const json trace = sim->run();
    EXPECT_TRUE(where(trace, "ad", "op", "show").empty());
    EXPECT_EQ(where(trace, "ad", "op", "expired").size(), 2u);  // the interstitial and the video
}

// The operations a scene binds after a video button: they act only once a video has been
// scheduled in this scene (NonSkipCanvasLock schedules one only when it can be shown), and
// after DestroyThis the connectivity pass no longer touches the video buttons.
TEST(AdsManagerScene, GuardOperationsWaitForAScheduledVideoAndDestroyThisEndsThePass) {
    ServicesContent content;
    // Builds the three buttons in one row, differing only in x and in what a press calls.
    auto button = [](const std::string& name, float x, json onClick) {
        return node(name, {rect(x, -300),
                           {{"type", "Image"}},
                           {{"type", "Button"}, {"onClick", std::move(onClick)}}});
    };
    // Has no Button of its own: it is here for its tag and canvas group, which show whether the
    // connectivity pass still runs.
    json video = node("Video", {rect(0, 300), {{"type", "Image"}}, {{"type", "CanvasGroup"}}},
                      {node("Badge", {rect(0, 0, 10, 10)})});
    video["tag"] = "AdButton";
    // Hide and Gone start active and Show inactive, so each of the three guard operations has a
    // visible change to make. The 10 s delay puts the video beyond the 3 s run, so whatever opens
    // does so on scheduling, not on showing.
    content.scene(
        "Guard",
        {video, node("Hide", {rect(-700, 300, 10, 10)}), node("Gone", {rect(-600, 300, 10, 10)}),
         node("Show", {rect(-500, 300, 10, 10)}, {}, false),
         button("Lock", -600, {call("Ads", "AdsManager.NonSkipCanvasLock", 10.0)}),
         button("Open", -200,
                {call("Ads", "AdsManager.OffWhenNonSkippableLoaded", "Canvas/Hide"),
                 call("Ads", "AdsManager.DestroyWhenNonSkippableLoaded", "Canvas/Gone"),
                 call("Ads", "AdsManager.ActiveWhenNonSkippableLoaded", "Canvas/Show")}),
         button("Stop", 200, {call("Ads", "AdsManager.DestroyThis")})},
        {node("Ads", {{{"type", "AdsManager"},
                       {"OFF_BANNER", true},
                       {"internetConnectionFailed", {mark("offline")}}}})});
    json input{
        {"scene", "Guard"}, {"seconds", 3}, {"events", json::array()}, {"probes", json::array()}};
    addEvents(input, tap(0.2, -600, -300));  // no video loaded yet: nothing scheduled
    addEvents(input, tap(0.3, -200, -300));  // so nothing opens
    addEvents(input, tap(1.5, -600, -300));  // loaded: scheduled, shown only at 11.5 s
    addEvents(input, tap(1.8, -200, -300));
    // Stops the pass 0.3 s before the network goes away, so no offline frame is handled by it.
    addEvents(input, tap(2.2, 200, -300));
    input["events"].push_back({{"at", 2.5}, {"do", "online"}, {"value", false}});
    // The first moment follows the attempt without a loaded video, the second follows the same two
    // presses once it has loaded.
    for (double t : {0.45, 1.95}) {
        for (const char* e : {"Canvas/Hide", "Canvas/Show"})
            input["probes"].push_back(probeAt(t, e, "", "active"));
        // Asks whether the entity exists rather than whether it is active, since this one is
        // destroyed and not just switched off.
        input["probes"].push_back(probeAt(t, "Canvas/Gone", "", "exists"));
        input["probes"].push_back(probeAt(t, "Ads", "AdsManager", "nonSkippableLoaded"));
    }
    input["probes"].push_back(probeAt(2.9, "Canvas/Video", "CanvasGroup", "alpha"));
    input["probes"].push_back(probeAt(2.9, "Canvas/Video", "CanvasGroup", "interactable"));
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    const json trace = sim->run();
    const auto p = probesByKey(trace);
    EXPECT_EQ(p.at("Ads AdsManager.nonSkippableLoaded@0.45"), false);
    EXPECT_EQ(p.at("Canvas/Hide .active@0.45"), true);
    EXPECT_EQ(p.at("Canvas/Gone .exists@0.45"), true);
    EXPECT_EQ(p.at("Canvas/Show .active@0.45"), false);
    // The flag turns true when a video is scheduled, and it is what separates these results from
    // those at 0.45 s.
    EXPECT_EQ(p.at("Ads AdsManager.nonSkippableLoaded@1.95"), true);
    EXPECT_EQ(p.at("Canvas/Hide .active@1.95"), false);
    EXPECT_EQ(p.at("Canvas/Gone .exists@1.95"), false);
    EXPECT_EQ(p.at("Canvas/Show .active@1.95"), true);
    // Offline after DestroyThis: the buttons keep their last state and nothing fires.
    EXPECT_EQ(p.at("Canvas/Video CanvasGroup.alpha@2.90"), 1.0);
    EXPECT_EQ(p.at("Canvas/Video CanvasGroup.interactable@2.90"), true);
    // With the pass still running, the half second offline would have left about 30 marks and a
    // dimmed button.
    EXPECT_TRUE(where(trace, "analytics", "name", "offline").empty());
    for (const json& e : where(trace, "ad", "op", "show")) EXPECT_NE(e["ad"], "nonSkippable");
}

}  // namespace
}  // namespace pimpo::test::services
