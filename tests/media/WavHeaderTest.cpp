// Sound lengths from WAV headers, through the media library that caches them.
#include <gtest/gtest.h>

#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

using SoundFileTest = MediaTest;

// Builds the longer form of the "fmt " body, in which the leading tag 0xFFFE says that the real
// format stands further on. The extension size of 22 counts what follows it: 2 bytes of valid
// bits, 4 of channel mask and 16 of GUID. The last 14 GUID bytes are filler, so the test relies on
// the first two alone.
std::string extensibleFmt(int channels, int rate, int bits, int subFormat) {
    std::string b = fmtBody(0xFFFE, channels, rate, bits);
    putLe(b, 22, 2);                   // extension size
    putLe(b, uint32_t(bits), 2);       // valid bits
    putLe(b, 0, 4);                    // channel mask
    putLe(b, uint32_t(subFormat), 2);  // the GUID starts with the real format
    b += std::string(14, '\x01');
    return b;
}

TEST_F(SoundFileTest, SoundLengthComesFromTheHeaderAndBadFilesLogOnce) {
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;     // 0: the file is refused
        const char* error;  // part of the one log line
    };
    // Mono, 22050 Hz and 16 bits make 44100 bytes per second, the figure behind the lengths of the
    // cases that use this chunk.
    const std::string pcm16 = riffChunk("fmt ", fmtBody(1, 1, 22050, 16));
    // Length is data bytes divided by bytes per second. Stereo 8-bit at 8000 Hz takes 16000 a
    // second, so 4000 bytes last 0.25 s; stereo 24-bit at 48000 Hz takes 288000, so 72000 bytes
    // last 0.25 s as well. The three-byte LIST chunk needs a pad byte, and a reader that forgot it
    // would look for the next chunk one byte too early. When the data size is overstated, the
    // 22050 bytes really present count, giving 0.5 s. Zero channels would leave nothing to divide
    // by.
    const Case cases[] = {
        {"mono 16-bit", silentWav(11025), 0.5, nullptr},
        {"stereo 8-bit",
         riffFile(riffChunk("fmt ", fmtBody(1, 2, 8000, 8)) +
                  riffChunk("data", std::string(2 * 2000, '\x80'))),
         0.25, nullptr},
        {"odd chunk before fmt is padded",
         riffFile(riffChunk("LIST", "abc") + pcm16 +
                  riffChunk("data", std::string(2 * 22050, '\0'))),
         1.0, nullptr},
        {"extensible 24-bit",
         riffFile(riffChunk("fmt ", extensibleFmt(2, 48000, 24, 1)) +
                  riffChunk("data", std::string(6 * 12000, '\0'))),
         0.25, nullptr},
        {"header claims more than the file holds",
         riffFile(pcm16 + riffChunk("data", std::string(2 * 11025, '\0'), 0xFFFFFFFF)), 0.5,
         nullptr},
        {"empty", "", 0, "too short"},
        {"not a WAV", std::string("OggS") + std::string(40, '\0'), 0, "not a RIFF/WAVE"},
        {"no data chunk", riffFile(pcm16), 0, "no \"data\""},
        {"data before fmt", riffFile(riffChunk("data", std::string(100, '\0')) + pcm16), 0,
         "before \"fmt \""},
        {"no channels",
         riffFile(riffChunk("fmt ", fmtBody(1, 0, 22050, 16)) +
                  riffChunk("data", std::string(100, '\0'))),
         0, "no channels"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case has its own path because the library remembers results by path; a shared name
        // would return the length of the case before.
        const std::string path = "sounds/case" + std::to_string(n++) + ".wav";
        content.writeText(path, k.bytes);
        // Empties the log, so that the lines taken after the call belong to that call.
        take();
        EXPECT_NEAR(media().library().soundDuration(path), k.seconds, 1e-9);
        const Lines logged = take();
        if (k.error == nullptr) {
            EXPECT_EQ(logged, Lines{});
        } else {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
            EXPECT_NE(logged[0].find(k.error), std::string::npos) << logged[0];
        }
        // Read once: a second look neither reads nor logs again.
        const size_t read = media().library().filesRead();
        EXPECT_NEAR(media().library().soundDuration(path), k.seconds, 1e-9);
        // Holds for refused files too: their length of 0 is remembered, so a bad file is not
        // opened again or reported on each request.
        EXPECT_EQ(media().library().filesRead(), read);
        EXPECT_EQ(take(), Lines{});
    }
}

TEST_F(SoundFileTest, MissingOrOutsideSoundHasNoLength) {
    // A missing file, a path that climbs out of the content folder and an absolute path are
    // answered alike: length 0 and one line that repeats the path as given.
    for (const char* path : {"sounds/none.wav", "../outside.wav", "/etc/passwd"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(media().library().soundDuration(path), 0);
        const Lines logged = take();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
    }
    EXPECT_EQ(media().library().soundDuration(""), 0);  // no clip set: nothing to say
    EXPECT_EQ(take(), Lines{});
}

}  // namespace
}  // namespace pimpo::test
