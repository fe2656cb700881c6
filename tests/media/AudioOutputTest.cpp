// AudioSources driving an AudioOutput: what sounds must follow the model — plays, restarts,
// one-shots and their volumes, pauses, the master volume, the application going to the
// background, and sources that go away while they sound.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

// Keeps what it was told; "live" voices are those started and not stopped.
class RecordingOutput : public AudioOutput {
public:
    struct Voice {
        std::string clip;
        float volume = 0;
        bool loop = false;
        bool paused = false;
    };
    std::map<VoiceId, Voice> live;
    std::vector<VoiceId> started;
    bool applicationPaused = false;

    void start(VoiceId v, std::string_view clip, float volume, bool loop) override {
        EXPECT_FALSE(live.count(v)) << "voice ids are never reused";
        live[v] = {std::string(clip), volume, loop, false};
        started.push_back(v);
    }
    void stop(VoiceId v) override { live.erase(v); }
    void setPaused(VoiceId v, bool paused) override {
        if (auto it = live.find(v); it != live.end()) it->second.paused = paused;
    }
    void setVolume(VoiceId v, float volume) override {
        if (auto it = live.find(v); it != live.end()) it->second.volume = volume;
    }
    void setApplicationPaused(bool paused) override { applicationPaused = paused; }
};

class AudioOutputTest : public MediaTest {
protected:
    AudioOutputTest() {
        content.writeText("sounds/half.wav", silentWav(11025));  // 0.5 s: two frames of kStep
        auto recording = std::make_unique<RecordingOutput>();
        out = recording.get();
        media().setAudioOutput(std::move(recording));  // owned by the system, gone with the scene
    }
    AudioSource* source(Entity* e, float volume = 1, bool loop = false) {
        return add<AudioSource>(e, [&](AudioSource& s) {
            s.clip = "sounds/half.wav";
            s.playOnAwake = false;
            s.volume = volume;
            s.loop = loop;
        });
    }
    const RecordingOutput::Voice& last() { return out->live.at(out->started.back()); }

    RecordingOutput* out = nullptr;
};

TEST_F(AudioOutputTest, VoicesFollowPlayOneShotsPauseAndStop) {
    mixer.setMasterVolume(0.8f);
    AudioSource* s = source(scene.createEntity("Music"), 0.5f, true);
    s->play();
    ASSERT_EQ(out->live.size(), 1u);
    const VoiceId music = out->started.back();
    EXPECT_EQ(last().clip, "sounds/half.wav");
    EXPECT_TRUE(last().loop);
    EXPECT_FLOAT_EQ(last().volume, 0.4f);

    s->playOneShot(0.7f);
    const VoiceId pop = out->started.back();
    EXPECT_FALSE(last().loop);
    EXPECT_FLOAT_EQ(last().volume, 0.28f);

    s->pause();
    EXPECT_TRUE(out->live.at(music).paused);
    EXPECT_TRUE(out->live.at(pop).paused);
    s->playOneShot(1);  // started on a paused source: held with the rest
    EXPECT_TRUE(last().paused);
    frames(4);
    EXPECT_EQ(out->live.size(), 3u);
    s->unPause();
    EXPECT_FALSE(out->live.at(music).paused);
    EXPECT_FALSE(out->live.at(pop).paused);

    mixer.setMasterVolume(0.5f);  // the music switch: reaches what sounds by the next frame
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(out->live.at(music).volume, 0.25f);
    EXPECT_FLOAT_EQ(out->live.at(pop).volume, 0.175f);
    scene.frame(kStep);  // the one-shots end with the model; the looping clip goes on
    EXPECT_EQ(out->live.size(), 1u);
    EXPECT_TRUE(out->live.count(music));

    s->play();  // a restart is a new voice, the old one silenced
    EXPECT_FALSE(out->live.count(music));
    EXPECT_EQ(out->live.size(), 1u);
    s->stop();
    EXPECT_TRUE(out->live.empty());
}

TEST_F(AudioOutputTest, ClipsEndWithTheModelAndLoopingSwitchedOnKeepsThemSounding) {
    AudioSource* once = source(scene.createEntity("Once"));
    once->play();
    frames(1);
    EXPECT_EQ(out->live.size(), 1u);
    frames(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(out->live.empty());

    once->play();
    once->loop = true;  // while it plays once: the sound must not end at the clip's end
    frames(3);
    EXPECT_TRUE(once->isPlaying());
    ASSERT_EQ(out->live.size(), 1u);
    EXPECT_TRUE(last().loop);
}

TEST_F(AudioOutputTest, SourcesThatGoAwayStopTheirSound) {
    Entity* parent = scene.createEntity("Parent");
    AudioSource* deactivated = source(scene.createEntity("Child", parent));
    AudioSource* destroyed = source(scene.createEntity("Gone"));
    AudioSource* disabled = source(scene.createEntity("Off"));
    Entity* kept = scene.createEntity("Kept");
    AudioSource* persistent = source(kept, 1, true);
    scene.keepAcrossLoads(kept);
    AudioSource* replaced = source(scene.createEntity("Old"));
    for (AudioSource* s : {deactivated, destroyed, disabled, persistent, replaced}) {
        s->play();
        s->playOneShot(1);
    }
    auto voicesOf = [&](size_t index) {
        return std::vector<VoiceId>{out->started[2 * index], out->started[2 * index + 1]};
    };
    auto sounding = [&](size_t index) {
        int n = 0;
        for (VoiceId v : voicesOf(index)) n += int(out->live.count(v));
        return n;
    };

    // Destroyed by a Script during a frame: silent once the removal happens.
    addProbe(scene.createEntity("Remover"), "remover", [&](Probe& p) {
        p.whenUpdate = [&](Probe& self) {
            if (self.time().frameCount == 1) self.scene().destroy(&destroyed->entity());
        };
    });
    parent->setActive(false);
    disabled->setEnabled(false);
    EXPECT_EQ(sounding(0), 0);
    EXPECT_EQ(sounding(2), 0);
    scene.frame(0.01f);
    EXPECT_EQ(sounding(1), 0);

    scene.load(Prototype{}, {"Next", "", 1});  // a scene change silences the old content
    EXPECT_EQ(sounding(4), 0);
    EXPECT_EQ(sounding(3), 2);  // kept across loads, still sounding
}

TEST_F(AudioOutputTest, ApplicationPauseHoldsTheSoundAndItsTime) {
    AudioSource* s = source(scene.createEntity("Music"), 1, true);
    AudioSource* own = source(scene.createEntity("Held"), 1, true);
    s->play();
    own->play();
    own->pause();
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);

    scene.applicationPause(true);
    EXPECT_TRUE(out->applicationPaused);
    frames(3);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);  // the model waits with the sound
    EXPECT_TRUE(s->isPlaying());

    scene.applicationPause(false);
    EXPECT_FALSE(out->applicationPaused);
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);  // 0.5 s: once round the loop
    EXPECT_TRUE(own->isPaused());      // its own pause outlasts the application's
    EXPECT_TRUE(out->live.at(out->started[1]).paused);
}

TEST_F(AudioOutputTest, AnOutputSetWhileTheApplicationIsPausedStartsHeld) {
    media().setAudioOutput(nullptr);
    scene.applicationPause(true);
    auto fresh = std::make_unique<RecordingOutput>();
    RecordingOutput* second = fresh.get();
    media().setAudioOutput(std::move(fresh));
    EXPECT_TRUE(second->applicationPaused);
}

}  // namespace
}  // namespace pimpo::test
