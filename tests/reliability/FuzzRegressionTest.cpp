// Every input that once broke a reader (fuzz/regressions/TARGET/*), and the content the fuzz
// corpora start from, through the fuzz targets' own entries: under ASan and UBSan a crash or an
// overflow fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/Entries.h"
#include "tests/support/SimFixture.h"

namespace pimpo {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void replay(const std::string& target, const fs::path& file) {
    SCOPED_TRACE(target + " " + file.string());
    const fuzz::Entry entry = fuzz::entryNamed(target);
    ASSERT_NE(entry, nullptr);
    const std::string bytes = bytesOf(file);
    entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzRegressionTest, EveryRegressionInputRunsClean) {
    const fs::path root = fs::path(PIMPO_SOURCE_DIR) / "fuzz" / "regressions";
    size_t replayed = 0;
    for (const auto& dir : fs::directory_iterator(root)) {
        if (!dir.is_directory()) continue;
        for (const auto& f : fs::directory_iterator(dir.path())) {
            replay(dir.path().filename().string(), f.path());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u);
}

TEST(FuzzRegressionTest, TheShippedScenesPlayThroughTheFuzzEntries) {
    for (const auto& f : fs::directory_iterator(test::repoContent() / "scenes")) {
        replay("scene_file", f.path());
        replay("scene_play", f.path());
    }
}

}  // namespace
}  // namespace pimpo
