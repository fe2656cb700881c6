// The reminders of a scene reach the desktop provider: losing the focus at 10:00 on the
// simulator's clock runs systemd-run (a fake first on PATH recording its argv) with the fire
// times from that clock and the Russian texts byte for byte; getting the focus back stops the
// same units.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/notify/DesktopNotifications.h"
#include "services/MobileNotificationManager.h"
#include "tests/services/ServicesFixture.h"

namespace pimpo::test::services {
namespace {

namespace fs = std::filesystem;

// Swaps a real DesktopNotifications into a simulated scene and checks the command lines it runs.
// Shell scripts standing in for the system programs append their name and arguments to calls.txt,
// one per line with an end marker, and the test splits that file back into one vector per command.
// The order matters: the scripts and PATH come first, the provider is handed over before run, and
// flush comes before PATH is restored and the file is read.
TEST(RemindersDesktop, FocusChangesRunTheGamesOwnTimersWithTheSimulatorsClock) {
    ServicesContent content;
    content.scene("Game", json::array(),
                  {node("Reminders", {{{"type", "MobileNotificationManager"}}})});
    const fs::path bin = content.root() / "bin";
    fs::create_directories(bin);
    const fs::path calls = content.root() / "calls.txt";
    for (const char* program : {"systemd-run", "systemctl", "notify-send"}) {
        // The stream is a temporary, closed at the end of this statement. The script is therefore
        // complete before it is made executable, and it is not open for writing when it is run,
        // which Linux would refuse.
        std::ofstream(bin / program)
            << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' "
               "\"$a\"; done >> '"
            << calls.string() << "'\necho --end >> '" << calls.string() << "'\n";
        chmod((bin / program).c_str(), 0755);
    }
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    json input{{"scene", "Game"},
               {"seconds", 2},
               {"device", {{"now", "2026-12-24T10:00:00"}}},
               {"events",
                {{{"at", 0.5}, {"do", "focus"}, {"value", false}},
                 {{"at", 1.0}, {"do", "focus"}, {"value", true}}}}};
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    Engine& engine = sim->engine();
    auto own = std::make_unique<DesktopNotifications>(engine.settings(), &engine.log(), "/icons",
                                                      engine.device().now());
    // Ownership moves to the engine in setServices; the raw pointer is kept for flush and is good
    // only while sim lives.
    DesktopNotifications* desktop = own.get();
    engine.setServices(nullptr, std::move(own), nullptr);
    sim->run();
    // The recordings must be finished here, since the next steps take the fakes off PATH and read
    // their file.
    desktop->flush();
    setenv("PATH", oldPath.c_str(), 1);

    std::vector<std::vector<std::string>> runs(1);
    std::ifstream in(calls);
    for (std::string line; std::getline(in, line);) {
        if (line == "--end") {
            runs.push_back({});
            continue;
        }
        // The first line of a command is the script's full path, cut down to the program name; the
        // others are arguments, kept as they are.
        runs.back().push_back(runs.back().empty() ? fs::path(line).filename().string() : line);
    }
    // Each end marker opens a new entry, so the last one is empty and has to go before counting.
    runs.pop_back();
    ASSERT_EQ(runs.size(), 8u);  // six postings, a stop and a reset
    // From 10:00 on 24 December these are 2 hours and then 1, 2, 7, 14 and 30 days ahead.
    const std::vector<std::string> times{"2026-12-24 12:00:00", "2026-12-25 10:00:00",
                                         "2026-12-26 10:00:00", "2026-12-31 10:00:00",
                                         "2027-01-07 10:00:00", "2027-01-23 10:00:00"};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(runs[i].size(), 10u);
        EXPECT_EQ(runs[i][0], "systemd-run");
        EXPECT_EQ(runs[i][2], "--on-calendar=" + times[i]);
        EXPECT_EQ(runs[i][3], "--unit=pimpo-reminder-" + std::to_string(i + 1));
        EXPECT_EQ(runs[i][7], "--icon=/icons/app_icon_large.png");
        EXPECT_EQ(runs[i][8], "Пимпо");
    }
    // Compared byte by byte, so a change of encoding on the way to the command line would show.
    // The two spaces in a row belong to the expected text.
    EXPECT_EQ(runs[4][9],
              "\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 \xD1\x83\xD1\x80\xD0\xBE\xD0\xB2"
              "\xD0\xB5\xD0\xBD\xD1\x8C \xD1\x81 \xD0\xBB\xD1\x8E\xD0\xB1\xD0\xB8\xD0\xBC"
              "\xD1\x8B\xD0\xBC\xD0\xB8 \xD0\xBA\xD0\xBE\xD1\x82\xD1\x8F\xD1\x82\xD0\xB0"
              "\xD0\xBC\xD0\xB8 \xD1\x81\xD0\xBF\xD0\xB5\xD1\x86\xD0\xB8\xD0\xB0\xD0\xBB"
              "\xD1\x8C\xD0\xBD\xD0\xBE  \xD0\xB4\xD0\xBB\xD1\x8F \xD1\x82\xD0\xB5\xD0\xB1"
              "\xD1\x8F!");
    EXPECT_EQ(runs[5][9], MobileNotificationManager::kGroupF);
    std::vector<std::string> stop{"systemctl", "--user", "stop"};
    for (int id = 1; id <= 6; ++id)
        stop.push_back("pimpo-reminder-" + std::to_string(id) + ".timer");
    // One command stops all six timers, with the unit names in id order.
    EXPECT_EQ(runs[6], stop);
    EXPECT_TRUE(readReminders(engine.settings()).empty());
}

}  // namespace
}  // namespace pimpo::test::services
