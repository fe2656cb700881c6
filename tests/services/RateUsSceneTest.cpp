// The rate-us panel through the simulator: stars lit under the finger and faded back, the store
// page opened only online and only when it is a web address, and "never again" against the
// scene controller's counting rule.
#include <gtest/gtest.h>

#include "tests/services/ServicesFixture.h"

namespace pimpo::test::services {
namespace {

// Builds a small panel scene, plays timed presses into it and checks the trace and the probed
// values that come back. rateScene joins the star and button helpers under one canvas and returns
// simulator input with empty event and probe lists, which each test fills before it calls simulate
// and then run. The scene lives in the folder of a ServicesContent, so that object has to exist
// when simulate is called. The panel's two connection lists are wired to analytics marks, which
// makes the outcome of the online check countable in the trace.
json star(int i) {
    return node("Star" + std::to_string(i),
                {rect(-400 + 200 * i, 0, 160, 160),
                 {{"type", "Image"}, {"color", {1, 1, 1, 0.3}}},
                 {{"type", "PointerInput"},
                  {"pointerDown", {call("Canvas/Panel", "RateUs.RateUsStars")}},
                  {"pointerUp", {call("Canvas/Panel", "RateUs.RateUsStarsUp")}}}});
}

// Keeps rect's default width of 200, so two buttons placed less than 200 apart would overlap and a
// tap could land on the wrong one. The scene uses x = -600, -200 and 200.
json button(const std::string& name, float x, json onClick) {
    return node(name,
                {rect(x, -350), {{"type", "Image"}}, {{"type", "Button"}, {"onClick", onClick}}});
}

// A given link adds a Manager named Other and leaves the common one out, so the scene never holds
// two. An empty string counts as a given link; a null pointer is what selects the common Manager
// with kStoreLink. With withManager false and no link there is no Manager at all.
json rateScene(ServicesContent& content, bool withManager = true, const char* link = nullptr) {
    json stars = json::array();
    for (int i = 0; i < 5; ++i) stars.push_back(star(i));
    json roots = json::array();
    if (link != nullptr)
        roots.push_back(node("Other", {{{"type", "Manager"}, {"ANDROID_RATE_US", link}}}));
    content.scene("Rate",
                  {node("Panel",
                        {rect(0, 0, 1200, 900),
                         {{"type", "RateUs"},
                          {"internetLoaded", {mark("loaded")}},
                          {"internetNotLoaded", {mark("notLoaded")}}}},
                        {node("Row", {rect(0, 200, 1000, 160)}, stars)}),
                   button("Rate", -600, {call("Canvas/Panel", "RateUs.RateUsLink")}),
                   button("Never", -200, {call("Canvas/Panel", "RateUs.offRateUs")}),
                   button("Arm", 200, {call("Canvas", "MainCanvas.RateUsPrefs")})},
                  roots, withManager && link == nullptr);
    return {{"scene", "Rate"}, {"events", json::array()}, {"probes", json::array()}};
}

TEST(RateUsScene, StarsLightUpToThePressedOneAndFadeBackOnRelease) {
    ServicesContent content;
    json input = rateScene(content);
    input["seconds"] = 2;
    // Canvas x 0 is the third star, since -400 + 200 * 2 = 0, and y 200 is the height of the row.
    // The probes at 1.0 and 1.9 give the lighting 0.5 s after the press and the fade 0.7 s after
    // the release.
    input["events"] = {at(0.5, "pointerDown", 0, 200), at(1.2, "pointerUp", 0, 200)};
    for (int i = 0; i < 5; ++i) {
        const std::string e = "Canvas/Panel/Row/Star" + std::to_string(i);
        input["probes"].push_back(probeAt(1.0, e, "Image", "color"));
        input["probes"].push_back(probeAt(1.9, e, "Image", "color"));
    }
    input["probes"].push_back(probeAt(1.0, "Canvas/Panel", "RateUs", "starIndex"));
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    const auto p = probesByKey(sim->run());
    // starIndex counts from one: pressing the star built with i = 2 gives 3, which is also the
    // number of stars lit.
    EXPECT_EQ(p.at("Canvas/Panel RateUs.starIndex@1.00"), 3);
    for (int i = 0; i < 5; ++i) {
        const std::string k = "Canvas/Panel/Row/Star" + std::to_string(i) + " Image.color@";
        SCOPED_TRACE(k);
        // Element 3 of the colour is alpha. It starts at 0.3 in star(), so an unlit star and a
        // faded one must read the same.
        EXPECT_NEAR(p.at(k + "1.00")[3].get<double>(), i < 3 ? 1.0 : 0.3, 1e-4);
        EXPECT_NEAR(p.at(k + "1.90")[3].get<double>(), 0.3, 1e-4);
    }
}

TEST(RateUsScene, TheStorePageOpensOnlyOnlineAndOnlyForAWebAddress) {
    struct Case {
        const char* name;
        bool online;
        bool manager;
        const char* link;  // a second Manager's link instead of the store page
        std::vector<std::string> urls;
        const char* mark;
        bool logged;
    };
    // The mark follows the connection alone, while the log line follows the link: a link that is
    // refused still fires the loaded list. With no Manager there is neither a page nor a log line.
    for (const Case& c :
         {Case{"online", true, true, nullptr, {kStoreLink}, "loaded", false},
          Case{"offline", false, true, nullptr, {}, "notLoaded", false},
          Case{"no manager", true, false, nullptr, {}, "loaded", false},
          Case{"empty link", true, true, "", {}, "loaded", true},
          Case{"not a web link", true, true, "market://details?id=pimpo", {}, "loaded", true},
          Case{"a line break inside",
               true,
               true,
               "https://pimpo.example/\nstore",
               {},
               "loaded",
               true}}) {
        SCOPED_TRACE(c.name);
        ServicesContent content;
        json input = rateScene(content, c.manager, c.link);
        input["seconds"] = 1;
        input["device"] = {{"online", c.online}};
        // Canvas (-600, -350) is the Rate button; at a scale of 2/3 it becomes pixel (240, 126.7).
        addEvents(input, tap(0.5, -600, -350));
        auto sim = simulate(input, content.root());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        std::vector<std::string> urls;
        for (const json& u : eventsOf(trace, "url")) urls.push_back(u["url"]);
        EXPECT_EQ(urls, c.urls);
        EXPECT_EQ(eventsOf(trace, "analytics").size(), 1u);
        // The count above is an EXPECT and does not stop the test, so at(0) can meet an empty
        // list; it then throws, where plain indexing would read past the end.
        EXPECT_EQ(eventsOf(trace, "analytics").at(0)["name"], c.mark);
        int refused = 0;
        for (const json& l : eventsOf(trace, "log")) {
            const std::string line = l["line"];
            if (!line.starts_with("link not opened")) continue;
            ++refused;
            EXPECT_EQ(line.find('\n'), std::string::npos) << "one log line";
        }
        EXPECT_EQ(refused, c.logged ? 1 : 0);
    }
}

TEST(RateUsScene, NeverAgainKeepsThePromptFromBeingArmed) {
    ServicesContent content;
    json input = rateScene(content);
    input["seconds"] = 3;
    addEvents(input, tap(0.2, -200, -350));  // never again
    for (double t : {0.5, 1.0, 1.5, 2.0}) addEvents(input, tap(t, 200, -350));
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    std::vector<int> rateus;
    // Each write of the key is listed in order, so a 1, or a write made by the Never tap itself,
    // would show as a wrong or extra entry.
    for (const json& e : where(sim->run(), "settings", "key", "rateus"))
        rateus.push_back(e["value"]);
    EXPECT_EQ(rateus, (std::vector<int>{0, 0})) << "written 0 on odd calls, left alone on even";
}

}  // namespace
}  // namespace pimpo::test::services
