// The tests' own settings location: every test sees a temporary data folder, and the watch that
// fails a run which touches the player's file notices what touching it looks like.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/io/SettingsStore.h"
#include "tests/support/RealSettingsGuard.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

TEST(SettingsGuard, TestsFindTheirSettingsInATemporaryFolder) {
    ASSERT_FALSE(testDataHome().empty());
    const std::filesystem::path used = SettingsStore::defaultPath();
    EXPECT_EQ(used, testDataHome() / "pimpo" / "settings.db");
    EXPECT_NE(used, realSettingsFile());
}

TEST(SettingsGuard, TheWatchSeesAFileMadeChangedOrRemoved) {
    TempContent dir;
    const auto file = dir.root() / "pimpo" / "settings.db";
    FileWatch watch(file);
    EXPECT_FALSE(watch.changed());

    {
        auto opened = SettingsStore::open(file);  // creates it, as a careless test would
        opened.store->writeInt("music_check", 2);
    }
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());

    {
        auto opened = SettingsStore::open(file);
        EXPECT_EQ(opened.store->readInt("music_check"), 2);  // reading alone leaves no trace
    }
    EXPECT_FALSE(watch.changed());

    std::filesystem::remove(file);
    EXPECT_TRUE(watch.changed());
}

}  // namespace
}  // namespace pimpo::test
