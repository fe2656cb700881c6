// The media files of a content folder, checked as the game reads them; the shipped ones too.
#include <gtest/gtest.h>

#include "platform/media/MediaCheck.h"
#include "platform/media/MediaLibrary.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

// Runs the media check over two folders: the repository's own content, where each error becomes a
// test failure, and a temporary folder with deliberate mistakes, where the exact list of messages
// is compared. The shipped files are also opened through MediaLibrary to confirm sound lengths, a
// clip's duration and a named animation. Pointers are asserted before use, so a missing file fails
// the test instead of crashing it.
TEST(MediaCheck, ShippedMediaReadsAndSoundsHaveTheirGeneratedLengths) {
    for (const LoadError& e : checkMediaContent(repoContent())) ADD_FAILURE() << e.text();
    MediaLibrary library(repoContent(), nullptr);
    EXPECT_NEAR(library.soundDuration("sounds/sparkle.wav"), 0.4, 1e-9);
    EXPECT_NEAR(library.soundDuration("sounds/pop.wav"), 0.1, 1e-9);
    ASSERT_NE(library.clip("clips/star_pop.json"), nullptr);
    EXPECT_FLOAT_EQ(library.clip("clips/star_pop.json")->duration, 0.6f);
    ASSERT_NE(library.skeleton("skeletons/kitten.json"), nullptr);
    EXPECT_NE(library.skeleton("skeletons/kitten.json")->findAnimation("jump"), nullptr);
}

// Files are written in a mixed order, while the errors must come back sorted by path: clips,
// skeletons, then sounds.
TEST(MediaCheck, ReportsEachBadFileOnceInFolderOrder) {
    TempContent c;
    c.writeText("sounds/a.wav", "RIFF");
    c.writeText("sounds/b.wav", silentWav(10));
    c.writeText("sounds/readme.txt", "not checked");
    c.writeText("skeletons/s.json", R"({"animations": [{"name": "idle"}]})");
    // An empty file is enough, as the check asks only whether a sprite's picture exists.
    c.writeText("here.png", "");
    // gone.png is named by two attachments, y and z, but only the first place is reported.
    c.writeText("skeletons/t.json", R"({"bones": [{"name": "b"}],
        "slots": [{"name": "s", "bone": "b"}, {"name": "u", "bone": "b"}],
        "skins": {"default": {"s": {"x": {"sprite": "here.png", "size": [1, 1]},
                                    "y": {"sprite": "gone.png", "size": [1, 1]}},
                              "u": {"z": {"sprite": "gone.png", "size": [1, 1]}}}},
        "animations": []})");
    // Lies one folder deeper, so the search has to descend into subfolders.
    c.writeText("clips/deep/c.json", R"({"properties": [{"property": "active"}]})");
    c.writeText("clips/good.json", R"({"properties": []})");
    std::vector<std::string> got;
    for (const LoadError& e : checkMediaContent(c.root())) got.push_back(e.text());
    EXPECT_EQ(got, (std::vector<std::string>{
                       "clips/deep/c.json: /properties/0: \"keys\" is missing",
                       "skeletons/s.json: /animations/0: \"duration\" is missing",
                       "skeletons/t.json: /skins/default/s/y/sprite: no such picture: gone.png",
                       "sounds/a.wav: too short for a WAV file",
                   }));
}

}  // namespace
}  // namespace pimpo::test
