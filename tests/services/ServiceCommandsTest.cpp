// `pimpo reminders` and `pimpo analytics` read what the desktop services left behind.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/analytics/DesktopAnalytics.h"
#include "platform/core/Log.h"
#include "platform/device/SimDevice.h"
#include "platform/io/SettingsStore.h"
#include "platform/notify/DesktopNotifications.h"

namespace pimpo::test {
namespace {

namespace fs = std::filesystem;

// Runs the built pimpo program through the shell against databases written by the desktop services
// and checks what it prints. Each test writes its data in an inner block, so that the objects
// holding the database are gone before the other process reads it. Error output is merged into the
// returned text. When the program cannot be started the text is empty and status keeps the
// caller's value, which is why callers set it to -1 first.
std::string runPimpo(const std::string& arguments, int& status) {
    std::string out;
    FILE* p = popen((std::string(PIMPO_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    if (p == nullptr) return out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), int(buffer.size()), p) != nullptr) out += buffer.data();
    status = pclose(p);
    return out;
}

// Gives each test its own new directory, so row numbers and ids start from 1 in every database.
struct CommandsFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a modifiable string.
        std::string tmpl = (fs::temp_directory_path() / "pimpo-commands-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(CommandsFixture, RemindersListsTheStoredScheduleEvenWithoutSystemd) {
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", dir.c_str(), 1);  // no systemd-run, no notify-send
    {
        auto store = SettingsStore::open(dir / "settings.db").store;
        Log log;
        log.setEcho(false);
        // Holds a reference to the store, so it is declared after it and destroyed before it.
        DesktopNotifications n(*store, &log, dir, {2026, 12, 24, 10, 0, 0});
        Notification r;
        r.title = "Пимпо";
        r.text = "Мы тоже котят потеряли! Помоги нам найти их!";
        r.fireTime = {2027, 1, 23, 10, 0, 0};
        n.post(r, "default_channel");
        n.flush();
    }
    // Restored once the provider is gone, so that its whole life passes without the system
    // programs.
    setenv("PATH", oldPath.c_str(), 1);
    int status = -1;
    const std::string out =
        runPimpo("reminders --settings '" + (dir / "settings.db").string() + "'", status);
    EXPECT_EQ(status, 0);
    // The columns are id, fire time, title and text, separated by tabs.
    EXPECT_EQ(out, "1\t2027-01-23 10:00:00\tПимпо\tМы тоже котят потеряли! Помоги нам найти их!\n");
    // rfind with position 0 can match only at the start, so a result of 0 means the output begins
    // with these words.
    EXPECT_EQ(runPimpo("reminders --settings '" + (dir / "none.db").string() + "'", status)
                  .rfind("no reminders scheduled", 0),
              0u);
}

TEST_F(CommandsFixture, AnalyticsPrintsTheLastEvents) {
    SimDevice device;
    device.setNow({2026, 12, 24, 10, 0, 0});
    {
        DesktopAnalytics a(dir / "analytics.db", device, nullptr);
        for (const char* name : {"one", "two", "three"}) a.send(name);
    }
    int status = -1;
    const std::string out =
        runPimpo("analytics --last 2 --file '" + (dir / "analytics.db").string() + "'", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("2\t2026-12-24 10:00:00\t"), std::string::npos) << out;
    // The name ends its row and row 3 follows row 2, so the last two events are printed oldest
    // first.
    EXPECT_NE(out.find("\ttwo\n3\t"), std::string::npos) << out;
    EXPECT_EQ(out.find("one"), std::string::npos) << out;
    EXPECT_NE(runPimpo("analytics --last zero", status).find("positive whole number"),
              std::string::npos);
}

}  // namespace
}  // namespace pimpo::test
