// AudioSource playback over time: real-time playback, pause, one-shots, master volume, and
// sources that go away while playing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/AudioSource.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

class AudioSourceTest : public MediaTest {
protected:
    AudioSourceTest() {
        content.writeText("sounds/half.wav", silentWav(11025));  // 0.5 s: two frames of kStep
    }
    // The settings are made in the callback so that a source with playOnAwake already has its clip
    // when it wakes and plays at once. Without an entity given, each call creates a new one.
    AudioSource* source(bool playOnAwake, bool loop = false, Entity* e = nullptr) {
        return add<AudioSource>(e ? e : scene.createEntity("Source"), [&](AudioSource& s) {
            s.clip = "sounds/half.wav";
            s.playOnAwake = playOnAwake;
            s.loop = loop;
        });
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTimeAtAnyTimeScale) {
    // At scale 0 game time stands still, yet the clip must run on as at scale 1.
    for (float scale : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(scale);
        scene.setTimeScale(scale);
        AudioSource* once = source(true);
        AudioSource* looped = source(true, true);
        EXPECT_TRUE(once->isPlaying());
        EXPECT_FLOAT_EQ(once->clipLength(), 0.5f);
        scene.frame(kStep);
        EXPECT_TRUE(once->isPlaying());
        EXPECT_FLOAT_EQ(once->time(), 0.25f);
        scene.frame(kStep);
        EXPECT_FALSE(once->isPlaying());
        // A clip that ended by itself goes back to time 0.
        EXPECT_EQ(once->time(), 0);
        frames(3);
        EXPECT_TRUE(looped->isPlaying());
        // Five frames of 0.25 s make 1.25 s: two full rounds of 0.5 s and 0.25 s into the third.
        EXPECT_FLOAT_EQ(looped->time(), 0.25f);
        scene.destroy(&once->entity());
        scene.destroy(&looped->entity());
        // Destruction waits for a frame; a frame of length 0 carries it out without moving any
        // sound on, so the next scale starts with no sources left over.
        scene.frame(0);
    }
}

TEST_F(AudioSourceTest, PauseHoldsPlayRestartsStopEnds) {
    AudioSource* s = source(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    s->playOneShot(1);
    scene.frame(kStep);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Four frames are 1 s, twice the clip's length, so anything still running would have ended.
    frames(4);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_EQ(s->oneShotsPlaying(), 1);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    // Both stood at 0.25 s when paused, so one more frame completes their 0.5 s.
    scene.frame(kStep);
    EXPECT_FALSE(s->isPlaying());  // the clip and its one-shot both ended where they would have
    EXPECT_EQ(s->oneShotsPlaying(), 0);

    s->play();
    scene.frame(kStep);
    s->play();  // from the start again
    EXPECT_EQ(s->time(), 0);
    s->playOneShot(1);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotsPlaying(), 0);
    // One more frame shows that nothing stopped comes back.
    scene.frame(kStep);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    AudioSource* s = source(false);
    s->playOneShot(1);
    scene.frame(kStep);
    s->playOneShot(0.5f);
    s->playOneShot(0.5f);
    // The main clip was never started here; one-shots alone make the source count as playing.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->oneShotsPlaying(), 3);
    // The first one-shot has now had 0.5 s and the later two 0.25 s, so they end one frame apart.
    scene.frame(kStep);  // the first ends
    EXPECT_EQ(s->oneShotsPlaying(), 2);
    EXPECT_TRUE(s->isPlaying());
    scene.frame(kStep);
    EXPECT_FALSE(s->isPlaying());
    // The started count is a running total and does not fall when one-shots end.
    EXPECT_EQ(s->oneShotsStarted(), 3);
    // The main clip is not disturbed by one-shots.
    s->play();
    s->playOneShot(1);
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

TEST_F(AudioSourceTest, StartedDuringAFrameIsNotAdvancedByThatFrame) {
    AudioSource* s = source(false);
    addProbe(scene.createEntity("Starter"), "starter", [&](Probe& p) {
        p.whenUpdate = [&](Probe& self) {
            // The comma keeps both calls under the condition, so the sounds start once, in the
            // first frame's update. If that same frame advanced them, the time would already be
            // 0.25 after it.
            if (self.time().frameCount == 1) s->play(), s->playOneShot(1);
        };
    });
    scene.frame(kStep);
    EXPECT_EQ(s->time(), 0);
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    scene.frame(kStep);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, EffectiveVolumeIsVolumeTimesMaster) {
    struct Case {
        float volume, master, effective, masterAfter;
    };
    // Both volumes are limited to 0 to 1 before they are multiplied: a source at 2 counts as 1, so
    // with a master of 0.5 the result is 0.5, not 1. A master of 3 becomes 1, while -1 and NAN
    // become 0. NAN needs its own case because ordinary comparisons with it are false, so a plain
    // clamp could let it through.
    const Case cases[] = {
        {1, 1, 1, 1},          {0.5f, 0.5f, 0.25f, 0.5f}, {0.8f, 0, 0, 0},
        {2, 0.5f, 0.5f, 0.5f}, {0.5f, 3, 0.5f, 1},        {1, -1, 0, 0},
        {1, NAN, 0, 0},
    };
    AudioSource* s = source(false);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.volume << " x " << k.master);
        s->volume = k.volume;
        mixer.setMasterVolume(k.master);
        EXPECT_FLOAT_EQ(mixer.masterVolume(), k.masterAfter);
        EXPECT_FLOAT_EQ(s->effectiveVolume(), k.effective);
    }
}

TEST_F(AudioSourceTest, UnreadableClipDoesNotPlayAndIsReportedOnce) {
    // The same missing clip is used by two sources, and the third has no clip name. Together they
    // may log a single line: the repeat and the empty name add none.
    for (const char* clip : {"sounds/none.wav", "sounds/none.wav", ""}) {
        AudioSource* s =
            add<AudioSource>(scene.createEntity("S"), [&](AudioSource& a) { a.clip = clip; });
        s->playOneShot(1);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->oneShotsStarted(), 1);  // the request is still counted
    }
    const Lines logged = take();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("sounds/none.wav"), std::string::npos) << logged[0];
}

TEST_F(AudioSourceTest, DeactivationStopsAndReactivationPlaysOnAwakeAgain) {
    Entity* e = scene.createEntity("Source");
    AudioSource* s = source(true, false, e);
    s->playOneShot(1);
    scene.frame(kStep);
    // The sound stops right away, without waiting for a frame.
    e->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotsPlaying(), 0);
    s->play();  // not on an active entity: nothing
    EXPECT_FALSE(s->isPlaying());
    e->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Playback begins anew instead of going on from the 0.25 s reached before.
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, SourceRemovedWhilePlayingLeavesTheSystem) {
    AudioSource* a = source(true);
    AudioSource* b = source(true, true);
    // Turns false once the source is really gone, so it can be tested without touching the raw
    // pointer.
    Ref<AudioSource> gone(b);
    // Removed during the frame: still advanced by this frame (it is alive until the removals),
    // then never touched again.
    addProbe(scene.createEntity("Remover"), "remover", [&](Probe& p) {
        p.whenUpdate = [&](Probe& self) {
            if (self.time().frameCount == 1) self.scene().destroy(&b->entity());
        };
    });
    scene.frame(kStep);
    EXPECT_FALSE(gone);
    // Only the first source is still tracked.
    EXPECT_EQ(media().tracked(), 1u);
    // The second frame brings the remaining clip to 0.5 s, its end. It stays tracked until it is
    // destroyed.
    scene.frame(kStep);
    EXPECT_FALSE(a->isPlaying());
    scene.destroy(a);
    // The removal happens during a frame, so the count can be checked only after this one.
    scene.frame(kStep);
    EXPECT_EQ(media().tracked(), 0u);
}

}  // namespace
}  // namespace pimpo::test
