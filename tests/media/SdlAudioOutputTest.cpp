// SdlAudioOutput on SDL's dummy audio driver (no sound card needed): voices on mixer channels,
// the two kinds of pause, channels that go to a new voice, many sounds at once, unreadable files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/SdlAudioOutput.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

using State = SdlAudioOutput::VoiceState;

// Drives SdlAudioOutput directly by voice ids and checks the state it reports for each. Setup
// selects SDL's dummy driver through the environment, writes a long and a very short sound, and
// opens the output; teardown closes it and restores the variable. Where the driver does not open,
// or does not play in time, a test is skipped instead of failed.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied at once, because setenv may invalidate the pointer getenv returned. The separate
        // flag tells an unset variable from an empty one.
        oldDriver_ = old ? old : "";
        hadDriver_ = old != nullptr;
        // Has to come before open(), as SDL reads the variable when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        content.writeText("sounds/long.wav", silentWav(22050 * 5));  // 5 s
        content.writeText("sounds/blip.wav", silentWav(110));        // 5 ms
        log.setEcho(false);
        log.addSink([this](std::string_view line) { lines.emplace_back(line); });
        auto opened = SdlAudioOutput::open(content.root(), &log);
        if (auto* err = std::get_if<std::string>(&opened))
            GTEST_SKIP() << "SDL's dummy audio driver does not open here: " << *err;
        out = std::move(std::get<std::unique_ptr<SdlAudioOutput>>(opened));
    }
    void TearDown() override {
        // Closed before the environment changes back. After a skipped setup this still runs, and
        // out is then simply null.
        out.reset();
        if (hadDriver_)
            setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    TempContent content;
    Log log;
    std::vector<std::string> lines;
    std::unique_ptr<SdlAudioOutput> out;

private:
    std::string oldDriver_;
    bool hadDriver_ = false;
};

// The source's pause and the application's are separate holds, and a voice sounds only once both
// are released.
TEST_F(SdlAudioOutputTest, AVoiceSoundsOnlyWhenNeitherItsSourceNorTheApplicationHoldsIt) {
    out->start(1, "sounds/long.wav", 0.5f, false);
    EXPECT_EQ(out->state(1), State::Sounding);
    EXPECT_NEAR(out->volume(1), 0.5f, 1.0f / 128);
    out->setVolume(1, 2);  // clamped
    EXPECT_FLOAT_EQ(out->volume(1), 1);

    out->setPaused(1, true);
    EXPECT_EQ(out->state(1), State::Held);
    out->setApplicationPaused(true);
    out->setPaused(1, false);
    EXPECT_EQ(out->state(1), State::Held);  // the application still holds it
    out->start(2, "sounds/long.wav", 1, true);
    EXPECT_EQ(out->state(2), State::Held);  // started in the background: held too
    out->setPaused(2, true);
    out->setApplicationPaused(false);
    EXPECT_EQ(out->state(1), State::Sounding);
    EXPECT_EQ(out->state(2), State::Held);  // its source's pause remains

    // Stopping twice, or naming an id that was never started, is ignored and leaves voice 2 as it
    // was.
    out->stop(1);
    EXPECT_EQ(out->state(1), State::Ended);
    out->stop(1);
    out->stop(99);  // never started
    out->setPaused(99, true);
    EXPECT_EQ(out->state(2), State::Held);
}

TEST_F(SdlAudioOutputTest, StoppingAVoiceThatEndedLeavesItsChannelsNewVoiceAlone) {
    out->start(1, "sounds/blip.wav", 1, false);
    // The blip ends in real time rather than by frames, so the wait polls, with a limit of three
    // seconds.
    const Uint64 until = SDL_GetTicks64() + 3000;
    while (out->state(1) != State::Ended && SDL_GetTicks64() < until) SDL_Delay(5);
    if (out->state(1) != State::Ended) GTEST_SKIP() << "the dummy driver does not play in time";
    out->start(2, "sounds/long.wav", 1, false);  // takes the free channel, the blip's
    out->stop(1);                                // the model ends the blip a little later
    // stop(1) must notice that the channel now belongs to another voice; going by the remembered
    // channel alone would silence voice 2.
    EXPECT_EQ(out->state(2), State::Sounding);
}

TEST_F(SdlAudioOutputTest, ManySoundsAtOnceEachGetAChannel) {
    // All forty are started before any is checked, and each lasts 5 s, so they have to sound
    // together.
    for (VoiceId v = 1; v <= 40; ++v) out->start(v, "sounds/long.wav", 1, false);
    for (VoiceId v = 1; v <= 40; ++v) EXPECT_EQ(out->state(v), State::Sounding) << v;
    EXPECT_EQ(out->filesLoaded(), 1u);  // decoded once
}

TEST_F(SdlAudioOutputTest, UnreadableFilesPlayNothingAndAreReportedOnce) {
    // Two voices ask for the same missing file but share one line; the path that leaves the folder
    // adds the second.
    for (VoiceId v : {1, 2}) out->start(v, "sounds/none.wav", 1, false);
    out->start(3, "../long.wav", 1, false);
    for (VoiceId v : {1, 2, 3}) EXPECT_EQ(out->state(v), State::Ended);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("sounds/none.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("not a path inside the content folder"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace pimpo::test
