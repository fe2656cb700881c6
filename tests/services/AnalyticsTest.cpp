// The desktop's analytics: events land in the local SQLite file with their local time and this
// run's session, read back last first; an unwritable file costs one log line and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/analytics/DesktopAnalytics.h"
#include "platform/core/Log.h"
#include "platform/device/SimDevice.h"

namespace pimpo::test {
namespace {

namespace fs = std::filesystem;

// Writes events through DesktopAnalytics into a database in a temporary folder, under a simulated
// clock, and reads them back with the static read(). Several instances share one file in turn to
// stand for several runs of the game. Log lines are collected, so a test can demand silence or
// exactly one complaint.
struct AnalyticsFixture : ::testing::Test {
    fs::path dir;
    SimDevice device;
    Log log;
    std::vector<std::string> lines;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "pimpo-analytics-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so it needs a writable buffer and not a
        // temporary's c_str().
        dir = mkdtemp(tmpl.data());
        log.setEcho(false);
        log.addSink([this](std::string_view l) { lines.emplace_back(l); });
        device.setNow({2026, 12, 24, 9, 30, 0});
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(AnalyticsFixture, EventsAreKeptInOrderWithTimeAndSessionAndTheLastNReadBack) {
    const fs::path file = DesktopAnalytics::defaultPath(dir / "settings.db");
    std::string session;
    {
        DesktopAnalytics a(file, device, &log);
        session = a.session();
        a.send("promo_start");
        a.send("");
        device.setNow({2026, 12, 24, 9, 31, 0});
        // The quote and semicolons must come back unchanged, which shows that the name is stored
        // as data and not run as SQL.
        a.send("it's; DROP TABLE events;--");
        a.flush();
    }
    DesktopAnalytics(file, device, &log).send("next run");  // written before it goes
    std::string error;
    // A count of 0 reads everything: three events from the first run, the empty name included, and
    // one from the second.
    const auto all = DesktopAnalytics::read(file, 0, error);
    ASSERT_TRUE(all) << error;
    ASSERT_EQ(all->size(), 4u);
    EXPECT_EQ((*all)[0].name, "promo_start");
    EXPECT_EQ((*all)[0].localTime, "2026-12-24 09:30:00");
    EXPECT_EQ((*all)[0].session, session);
    EXPECT_EQ((*all)[1].name, "");
    EXPECT_EQ((*all)[2].name, "it's; DROP TABLE events;--");
    EXPECT_NE((*all)[3].session, session) << "a new session every run";
    const auto last = DesktopAnalytics::read(file, 2, error);
    ASSERT_TRUE(last);
    ASSERT_EQ(last->size(), 2u);
    // The last two are returned oldest first, so the newest sits at index 1.
    EXPECT_EQ((*last)[1].name, "next run");
    EXPECT_TRUE(lines.empty());
}

TEST_F(AnalyticsFixture, AnUnwritableFileIsOneLogLine) {
    // A regular file in the folder's place makes the path impossible to open, whatever the user's
    // permissions.
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    DesktopAnalytics a(dir / "blocker" / "analytics.db", device, &log);
    a.send("one");
    a.flush();
    a.send("two");
    a.flush();
    // Two events and two flushes, yet the failure is reported once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analytics: cannot open"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace pimpo::test
