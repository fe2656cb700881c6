// The tests' own settings location: every test sees a temporary data folder, and the guard that
// fails a run which opens the player's file notices an open of the file it watches.
#include <gtest/gtest.h>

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

// A decoy stands in for the player's file for the length of the test.
TEST(SettingsGuard, OpeningTheWatchedFileIsNoticedAndOthersAreNot) {
    TempContent dir;
    const auto decoy = dir.root() / "pimpo" / "settings.db";
    watchOpensOf(decoy);
    takeTouched();
    {
        auto other = SettingsStore::open(dir.root() / "other" / "settings.db");
        other.store->writeInt("music_check", 2);
    }
    const bool otherSeen = takeTouched();
    {
        auto opened = SettingsStore::open(decoy);  // as a careless test would
        opened.store->writeInt("music_check", 2);
    }
    const bool decoySeen = takeTouched();
    const bool seenAgain = takeTouched();
    watchOpensOf(realSettingsFile());
    EXPECT_FALSE(otherSeen);
    EXPECT_TRUE(decoySeen);
    EXPECT_FALSE(seenAgain);
}

}  // namespace
}  // namespace pimpo::test
