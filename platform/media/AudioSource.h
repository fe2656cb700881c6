#pragma once
// AudioSource: plays one WAV clip, looping or not, plus any number of overlapping one-shots of
// the same clip. A headless model: it keeps the playback state, and tells the media system's
// AudioOutput (when the front end has one) what to sound. Playback runs in real (unscaled)
// seconds — sound does not slow down with the game's time scale, and it keeps playing while the
// game's time is stopped. It holds while the application is paused.
//
// A source plays only while enabled on an active entity in a scene with a MediaSystem; disabling
// it stops everything, and enabling it again with playOnAwake starts the clip again. Every
// operation may be called at any time (a Script's hook, a clip, a binding).
#include <string>
#include <vector>

#include "platform/media/MediaSystem.h"

namespace pimpo {

class AudioSource final : public MediaComponent {
public:
    std::string clip;  // content-relative WAV path ("sounds/pop.wav")
    float volume = 1;  // 0..1, before the master volume
    bool loop = false;
    bool playOnAwake = true;  // play whenever the source becomes enabled on an active entity

    // Starts the clip from its beginning (a paused source resumes its one-shots). A missing or
    // bad file has length 0 and does not play.
    void play();
    // Ends the clip and every one-shot.
    void stop();
    // Holds the clip and the one-shots where they are; play() restarts, unPause() resumes.
    void pause();
    void unPause();
    // Starts the clip once more on top of whatever plays, at volume * volumeScale. Counted in
    // oneShotsStarted() even when the file cannot be read.
    void playOneShot(float volumeScale);
    // Puts another clip in. The same path changes nothing; a playing clip restarts with the new
    // one, a paused one ends; one-shots already started sound on.
    void setClip(std::string path);

    // The clip or a one-shot is sounding (not paused).
    bool isPlaying() const { return isPlaying_; }
    bool isPaused() const { return isPaused_; }
    // Seconds into the clip (0 when it is not playing).
    float time() const { return time_; }
    // Length of the clip in seconds, read from the file header (0 before the first play).
    float clipLength() const { return clipLength_; }
    int oneShotsStarted() const { return oneShotsStarted_; }
    int oneShotsPlaying() const { return int(oneShots_.size()); }
    // volume * master volume, both clamped to 0..1: what the runner plays the clip at.
    float effectiveVolume() const;

    static void describe(TypeBuilder<AudioSource>& t);

private:
    struct OneShot {
        double remaining;  // seconds
        float volumeScale;
        long startFrame;
        VoiceId voice;
    };

    void advance(const Time& time) override;
    void mediaEnabled() override;
    void mediaDisabled() override;
    double lookUpLength();
    void refresh();

    // The output's side: 0 stands for no voice (no output, or nothing sounding).
    AudioOutput* output() const;
    VoiceId startVoice(float volume, bool looping);
    void endVoice(VoiceId& voice);
    void holdVoices(bool paused);
    float oneShotVolume(const OneShot& s) const {
        return clamp01(effectiveVolume_ * s.volumeScale);
    }

    VoiceId clipVoice_ = 0;
    bool clipVoiceLoops_ = false;
    bool clipPlaying_ = false;
    double clipTime_ = 0;
    double playingLength_ = 0;  // of the clip as it was when play() started it
    long clipStartFrame_ = -1;
    std::vector<OneShot> oneShots_;

    // Mirrors for probes (internal fields).
    bool isPlaying_ = false;
    bool isPaused_ = false;
    float time_ = 0;
    float clipLength_ = 0;
    int oneShotsStarted_ = 0;
    int oneShotsPlayingCount_ = 0;
    float effectiveVolume_ = 1;
};

}  // namespace pimpo
