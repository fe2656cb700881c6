// The README is the first thing a parent or a new developer reads: what it says can be played is
// in the build, and where it says the binary is, the set-up scripts put it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/io/BuildList.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

std::string readText(const std::filesystem::path& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
}

const std::filesystem::path kRoot = std::filesystem::path(PIMPO_SOURCE_DIR);

TEST(Readme, TheGamesItNamesAreScenesOfTheBuild) {
    const std::string readme = readText(kRoot / "README.md");
    const auto build = BuildList::load(repoContent());
    ASSERT_TRUE(build.ok());
    std::set<std::string> scenes;
    for (int i = 0; i < build.value().size(); ++i) scenes.insert(build.value().name(i));
    // Every capitalised `Name` in backticks before the set-up section is a scene of the build.
    const std::string intro = readme.substr(0, readme.find("## Set up"));
    const std::regex quoted("`([A-Z][A-Za-z]+)`");
    int named = 0;
    for (auto it = std::sregex_iterator(intro.begin(), intro.end(), quoted);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        ++named;
        EXPECT_TRUE(scenes.count(name)) << "README names " << name << ", which the build lacks";
    }
    EXPECT_GE(named, 4);
}

TEST(Readme, TheBinaryIsWhereTheSetUpScriptsBuildIt) {
    const std::string readme = readText(kRoot / "README.md");
    const std::string play = readText(kRoot / "scripts/play.sh");
    const std::string test = readText(kRoot / "scripts/test.sh");
    for (const char* script : {"scripts/play.sh", "scripts/test.sh"}) {
        const auto perms = std::filesystem::status(kRoot / script).permissions();
        EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none)
            << script;
        EXPECT_NE(readme.find(std::string("./") + script), std::string::npos) << script;
    }
    EXPECT_NE(play.find("--preset release"), std::string::npos);
    EXPECT_NE(play.find("./build/release/pimpo"), std::string::npos);
    EXPECT_NE(readme.find("build/release/pimpo"), std::string::npos);
    EXPECT_NE(test.find("preset=\"${1:-default}\""), std::string::npos);
    EXPECT_NE(readme.find("build/default/pimpo"), std::string::npos);
    // The presets' binary folders are those the README gives.
    const std::string presets = readText(kRoot / "CMakePresets.json");
    EXPECT_NE(presets.find("\"binaryDir\": \"${sourceDir}/build/default\""), std::string::npos);
    EXPECT_NE(presets.find("\"binaryDir\": \"${sourceDir}/build/release\""), std::string::npos);
}

}  // namespace
}  // namespace pimpo::test
