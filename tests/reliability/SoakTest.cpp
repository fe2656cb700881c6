// The soak command plays the build at random through scene changes; a short run must end clean.
#include <gtest/gtest.h>

#include "game/Soak.h"
#include "tests/support/SimFixture.h"

namespace pimpo {
namespace {

TEST(SoakTest, AShortRandomPlayThroughTheBuildEndsClean) {
    SoakOptions o;
    o.contentRoot = test::repoContent();
    o.hours = 0.1;  // 21,600 frames, a few scene changes
    o.seed = 7;
    testing::internal::CaptureStdout();
    EXPECT_EQ(runSoak(o), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("soak: 0.10 simulated hours"), std::string::npos) << out;
}

}  // namespace
}  // namespace pimpo
