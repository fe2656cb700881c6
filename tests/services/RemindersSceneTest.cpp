// Reminder notifications through the simulator: what losing the focus posts at each local hour,
// with which texts and fire times, cancelling on start and on the way back, and the
// received-notification line.
#include <gtest/gtest.h>

#include <set>

#include "services/MobileNotificationManager.h"
#include "tests/services/ServicesFixture.h"

namespace pimpo::test::services {
namespace {

using M = MobileNotificationManager;

// Runs a scene with one MobileNotificationManager under a chosen clock and reads its notify and
// log events from the trace. loseFocusAt does the common part: it takes the focus away at 0.5 s,
// adds the caller's later events and returns the whole trace with the posts already picked out,
// both as copies that outlive the simulator. The last test builds its input by hand, because it
// also has to say which notification opened the game.
struct FocusRun {
    json trace;
    std::vector<json> posts;
};

// When the simulator cannot be set up the result is empty, which looks like a run without posts.
// Callers that expect no posts therefore need a second check, such as the channel count. The extra
// events go behind the focus loss at 0.5 s, so they are given later times to stay in order.
FocusRun loseFocusAt(const std::string& now, std::vector<json> more = {}) {
    ServicesContent content;
    content.scene("Game", json::array(),
                  {node("Reminders", {{{"type", "MobileNotificationManager"}}})});
    json input{{"scene", "Game"},
               {"seconds", 2},
               {"device", {{"now", now}}},
               {"events", {{{"at", 0.5}, {"do", "focus"}, {"value", false}}}}};
    for (json& e : more) input["events"].push_back(std::move(e));
    auto sim = simulate(input, content.root());
    if (!sim) return {};
    FocusRun r{sim->run(), {}};
    r.posts = where(r.trace, "notify", "op", "post");
    return r;
}

TEST(RemindersScene, LosingTheFocusPostsByTheLocalHour) {
    struct Case {
        const char* now;
        size_t posts;
    };
    // The pairs sit on both sides of each limit: posting begins at 10:00 and has ended by 22:00,
    // and from 20:00 there is one post fewer. The first reminder is due two hours on, which from
    // 20:00 would be 22:00 or later.
    for (const Case& c : {Case{"2026-12-24T09:59:59", 0}, Case{"2026-12-24T10:00:00", 6},
                          Case{"2026-12-24T19:59:00", 6}, Case{"2026-12-24T20:00:00", 5},
                          Case{"2026-12-24T21:59:00", 5}, Case{"2026-12-24T22:00:00", 0}}) {
        SCOPED_TRACE(c.now);
        const FocusRun r = loseFocusAt(c.now);
        EXPECT_EQ(r.posts.size(), c.posts);
        // The channel is registered on every pass, posted to or not.
        const auto channels = where(r.trace, "notify", "op", "channel");
        // A single focus loss makes a single pass. The ASSERT also guards the zero-post cases, as
        // an empty result from loseFocusAt would stop here.
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]["id"], "default_channel");
        EXPECT_EQ(channels[0]["title"], "Default Channel");
        EXPECT_EQ(channels[0]["description"], "For Generic notifications");
        EXPECT_EQ(channels[0]["importance"], 3);
    }
}

TEST(RemindersScene, AtTenTheSixRemindersCarryTheirGroupsTextsAndFireTimes) {
    const FocusRun r = loseFocusAt("2026-12-24T10:00:00");
    ASSERT_EQ(r.posts.size(), 6u);
    const std::vector<std::string> times{"2026-12-24 12:00:00", "2026-12-25 10:00:00",
                                         "2026-12-26 10:00:00", "2026-12-31 10:00:00",
                                         "2027-01-07 10:00:00", "2027-01-23 10:00:00"};
    // The first three reminders may carry one of several texts, so each is checked for membership
    // in its group; the last three have one fixed text.
    const std::vector<std::set<std::string>> texts{
        {M::kGroupA[0], M::kGroupA[1], M::kGroupA[2]},
        {M::kGroupB[0], M::kGroupB[1]},
        {M::kGroupC[0], M::kGroupC[1]},
        {M::kGroupD},
        {"Новый уровень с любимыми котятами специально  для тебя!"},
        {M::kGroupF}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const json& p = r.posts[i];
        EXPECT_EQ(p["fireTime"], times[i]);
        EXPECT_TRUE(texts[i].count(p["text"].get<std::string>())) << p["text"];
        EXPECT_EQ(p["title"], "Пимпо");
        EXPECT_EQ(p["largeIcon"], "app_icon_large");
        EXPECT_EQ(p["channel"], "default_channel");
        // Ids start at 1 and follow the posting order.
        EXPECT_EQ(p["id"], int(i) + 1);
    }
}

TEST(RemindersScene, StartAndRegainedFocusCancelAllAndAReceivedOneIsLoggedOnce) {
    // The focus goes at 0.5, returns at 0.8 and goes again at 1.0, so there are two passes of six
    // posts before a notification arrives at 1.5.
    const FocusRun r =
        loseFocusAt("2026-12-24T10:00:00", {{{"at", 0.8}, {"do", "focus"}, {"value", true}},
                                            {{"at", 1.0}, {"do", "focus"}, {"value", false}},
                                            {{"at", 1.5}, {"do", "notification"}}});
    const auto cancels = where(r.trace, "notify", "op", "cancelAll");
    ASSERT_EQ(cancels.size(), 2u);
    EXPECT_EQ(cancels[0]["cancelled"], 0) << "before the first frame";
    // The return at 0.8 cancels the six posts of the first pass; the second pass is still pending
    // when the run ends, so no third cancel appears.
    EXPECT_EQ(cancels[1]["cancelled"], 6);
    EXPECT_EQ(r.posts.size(), 12u);
    int received = 0;
    for (const json& l : eventsOf(r.trace, "log")) {
        const std::string line = l["line"];
        if (!line.starts_with("Notification received : ")) continue;
        ++received;
        // Ids are not reused after a cancel: the second pass gets 7 to 12, and the one delivered
        // is the last post, number 12.
        EXPECT_EQ(line,
                  "Notification received : 12\n\n Notification received: \n .Title: Пимпо\n"
                  " .Body: " +
                      r.posts.back()["text"].get<std::string>() + "\n .Channel: default_channel");
    }
    EXPECT_EQ(received, 1) << "one handler however many passes ran";
}

TEST(RemindersScene, AGameOpenedThroughANotificationSaysSoOnEveryPass) {
    ServicesContent content;
    content.scene("Game", json::array(),
                  {node("Reminders", {{{"type", "MobileNotificationManager"}}})});
    json input{{"scene", "Game"},
               {"seconds", 1},
               {"notifications", {{"openedWith", {{"id", 4}, {"title", "Пимпо"}}}}},
               {"events", {{{"at", 0.5}, {"do", "focus"}, {"value", false}}}}};
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    // The focus is lost once, so one line is expected. The start of the scene must not add
    // another. The filter compares the full line, so any change to its wording gives zero.
    EXPECT_EQ(where(sim->run(), "log", "line", "App was opened with notification!").size(), 1u);
}

}  // namespace
}  // namespace pimpo::test::services
