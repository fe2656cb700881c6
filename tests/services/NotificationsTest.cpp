// The desktop's reminders: the exact programs and arguments run (fake systemd-run, systemctl and
// notify-send first on PATH record their argv), the schedule kept in the store, and one log line
// when a program is missing or fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/SettingsStore.h"
#include "platform/notify/DesktopNotifications.h"

namespace pimpo::test {
namespace {

namespace fs = std::filesystem;

// A folder of fake programs put first on PATH for the test's lifetime.
class FakePrograms {
public:
    // Puts the fakes ahead of the real programs while leaving the rest of PATH usable. The old
    // value is copied into a string because the pointer from getenv may not survive the setenv
    // that follows.
    FakePrograms() {
        std::string tmpl = (fs::temp_directory_path() / "pimpo-fake-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakePrograms() {
        setenv("PATH", oldPath_.c_str(), 1);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A program that records its argv (one argument a line, then "--end") and exits with
    // `status`.
    void add(const std::string& name, int status = 0) const {
        const fs::path p = dir_ / name;
        // All fakes append to one calls.txt, so the file also keeps the order between different
        // programs. The stream is a temporary and closes at the end of the statement, so the
        // script is complete before it can be run.
        std::ofstream(p) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done >> "
                         << (dir_ / "calls.txt").string() << "\necho --end >> "
                         << (dir_ / "calls.txt").string() << "\nexit " << status << "\n";
        // Without the execute bit the PATH search would not run the script.
        chmod(p.c_str(), 0755);
    }
    // Every call recorded, each as its argv with the program's base name first.
    std::vector<std::vector<std::string>> calls() const {
        std::ifstream in(dir_ / "calls.txt");
        // Starts with one empty call to fill; each "--end" opens another, so one empty call is
        // left over at the end. For example, "systemctl", "--user", "--end" gives two entries, the
        // second empty, and pop_back removes it. If no program ran there is no file, the loop does
        // not start, and the result is empty.
        std::vector<std::vector<std::string>> out(1);
        std::string line;
        while (std::getline(in, line)) {
            if (line == "--end") {
                out.push_back({});
                continue;
            }
            // The first line of a call is $0, the script's full path in the temporary folder; only
            // its file name is predictable.
            if (out.back().empty()) line = fs::path(line).filename().string();
            out.back().push_back(line);
        }
        out.pop_back();
        return out;
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
    std::string oldPath_;
};

struct RemindersFixture : ::testing::Test {
    FakePrograms fakes;
    std::unique_ptr<SettingsStore> store = SettingsStore::inMemory();
    Log log;
    std::vector<std::string> lines;
    // A fixed time passed to the service, so the expected calendar strings do not depend on the
    // day the tests run.
    const LocalDateTime now{2026, 12, 24, 10, 0, 0};
    void SetUp() override {
        log.setEcho(false);
        log.addSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    Notification reminder(const std::string& text, int hours) const {
        Notification n;
        n.title = "Пимпо";
        n.text = text;
        n.largeIcon = "app_icon_large";
        n.fireTime = addHours(now, hours);
        return n;
    }
};

TEST_F(RemindersFixture, PostingRunsSystemdRunWithEveryValueAsOneArgumentAndCancelStopsOurUnits) {
    fakes.add("systemd-run");
    fakes.add("systemctl");
    fakes.add("notify-send");
    // The double space, the other spaces and the exclamation mark are deliberate test data: a
    // shell or a split on spaces would alter them, so the comparison shows the text travels as one
    // argument.
    const std::string e = "Новый уровень с любимыми котятами специально  для тебя!";
    DesktopNotifications service(*store, &log, "/game/sprites/services", now);
    const int a =
        service.post(reminder("Миу-Миу-Миу! Мы так скучаем по тебе!", 24), "default_channel");
    const int b = service.post(reminder(e, 336), "default_channel");
    service.cancelAll();
    // Has to come before calls() is read, so that the queued programs have run and written their
    // arguments.
    service.flush();
    ASSERT_EQ(a, 1);
    ASSERT_EQ(b, 2);
    const auto calls = fakes.calls();
    // Two systemd-run calls, then stop and reset-failed. The notify-send fake is not among them,
    // since its name is only passed on as an argument.
    ASSERT_EQ(calls.size(), 4u);
    // 336 hours are 14 days, so 24 December 10:00 becomes 7 January of the next year at the same
    // hour.
    const std::vector<std::string> second{"systemd-run",
                                          "--user",
                                          "--on-calendar=2027-01-07 10:00:00",
                                          "--unit=pimpo-reminder-2",
                                          "--timer-property=AccuracySec=1s",
                                          "notify-send",
                                          "--app-name=Pimpo",
                                          "--icon=/game/sprites/services/app_icon_large.png",
                                          "Пимпо",
                                          e};
    EXPECT_EQ(calls[1], second);
    EXPECT_EQ(calls[0][2], "--on-calendar=2026-12-25 10:00:00");
    // A single stop names both timers, where one call per reminder would give more entries.
    EXPECT_EQ(calls[2],
              (std::vector<std::string>{"systemctl", "--user", "stop", "pimpo-reminder-1.timer",
                                        "pimpo-reminder-2.timer"}));
    EXPECT_EQ(calls[3][2], "reset-failed");
    EXPECT_TRUE(readReminders(*store).empty());
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(RemindersFixture, TheScheduleOutlivesTheRunSoTheNextRunCancelsOnlyItsOwnUnits) {
    fakes.add("systemd-run");
    fakes.add("systemctl");
    fakes.add("notify-send");
    {
        DesktopNotifications first(*store, &log, "/icons", now);
        first.post(reminder("Котята заскучали без тебя, поиграй с ними", 2), "default_channel");
        first.flush();
    }
    // Read after the first service is gone, so the values can only come from the store.
    const auto stored = readReminders(*store);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].unit, "pimpo-reminder-1");
    EXPECT_EQ(stored[0].fireTime, "2026-12-24 12:00:00");
    EXPECT_EQ(stored[0].text, "Котята заскучали без тебя, поиграй с ними");
    DesktopNotifications second(*store, &log, "/icons", now);
    second.cancelAll();
    // The number goes on to 2 although the cancel emptied the schedule, so a new unit cannot clash
    // with a stopped one.
    EXPECT_EQ(second.post(reminder("x", 2), "default_channel"), 2) << "unit names never repeat";
    second.flush();
    // Entry 0 is the first run's systemd-run. The stop names unit 1 alone, which the second
    // service knew only through the store.
    EXPECT_EQ(fakes.calls()[1],
              (std::vector<std::string>{"systemctl", "--user", "stop", "pimpo-reminder-1.timer"}));
}

TEST_F(RemindersFixture, MissingOrFailingProgramsLogOneLineAndKeepTheSchedule) {
    struct Case {
        const char* name;
        bool notifySend;
        int systemdStatus;  // -1: no systemd-run at all
        const char* logged;
    };
    for (const Case& c : {Case{"no notify-send", false, 0, "notify-send is not installed"},
                          Case{"systemd-run fails", true, 1, "systemd-run: exit status 1"},
                          Case{"no systemd-run", true, -1, "systemd-run: "}}) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no fake from the previous case is left on PATH.
        FakePrograms local;
        if (c.notifySend) local.add("notify-send");
        if (c.systemdStatus >= 0) local.add("systemd-run", c.systemdStatus);
        // Without a fake, the real systemd-run must not be found either.
        const std::string path = std::getenv("PATH");
        if (c.systemdStatus < 0) setenv("PATH", local.dir().c_str(), 1);
        lines.clear();
        // A separate store for each case, so the final count covers only its own two reminders.
        auto own = SettingsStore::inMemory();
        DesktopNotifications service(*own, &log, "/icons", now);
        service.post(reminder("a", 24), "default_channel");
        service.post(reminder("b", 48), "default_channel");
        service.flush();
        // Put back before the assertions, because a failing ASSERT_EQ returns at once and would
        // leave PATH cut down.
        setenv("PATH", path.c_str(), 1);
        // Two posts meet the same trouble, but only one line is logged.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        // Both reminders stay in the schedule even though no timer was started successfully for
        // them.
        EXPECT_EQ(readReminders(*own).size(), 2u);
    }
}

TEST(LocalTime, HoursAddUpAcrossDaysMonthsAndLeapYears) {
    // Two hours carry over midnight, the month and the year, and leave the seconds alone.
    EXPECT_EQ(formatDateTime(addHours({2026, 12, 31, 23, 30, 5}, 2)), "2027-01-01 01:30:05");
    // 2028 is a leap year, so the day after 28 February is the 29th.
    EXPECT_EQ(formatDateTime(addHours({2028, 2, 28, 10, 0, 0}, 24)), "2028-02-29 10:00:00");
    // 720 hours are 30 days: 7 to the end of December and 23 into January.
    EXPECT_EQ(formatDateTime(addHours({2026, 12, 24, 10, 0, 0}, 720)), "2027-01-23 10:00:00");
    // Negative hours borrow backwards, and as 2026 is no leap year the day before 1 March is 28
    // February.
    EXPECT_EQ(formatDateTime(addHours({2026, 3, 1, 1, 0, 0}, -2)), "2026-02-28 23:00:00");
}

}  // namespace
}  // namespace pimpo::test
