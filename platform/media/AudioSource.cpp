/*
 * Models the playback of one clip plus any number of overlapping one-shots, and mirrors it to an
 * AudioOutput when there is one. Time is counted here in advance, not read back from the output,
 * so a source plays and ends the same without sound. Changes go through the private state first,
 * and refresh then publishes the visible fields and passes on a changed volume. A voice id of 0
 * means that nothing is sounding for that clip or one-shot.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/media/AudioMixer.h"

namespace pimpo {

namespace {
// Playback times are sums of float frame steps; a clip of 0.3 s ends on the frame that reaches it.
constexpr double kEndMargin = 1e-6;
}  // namespace

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.name("AudioSource")
        .field("clip", &AudioSource::clip)
        .names(ContentKind::Sound)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .internal("isPlaying", &AudioSource::isPlaying_)
        .internal("isPaused", &AudioSource::isPaused_)
        .internal("time", &AudioSource::time_)
        .internal("clipLength", &AudioSource::clipLength_)
        .internal("oneShotsStarted", &AudioSource::oneShotsStarted_)
        .internal("oneShotsPlaying", &AudioSource::oneShotsPlayingCount_)
        .internal("effectiveVolume", &AudioSource::effectiveVolume_)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop)
        .operation("Pause", &AudioSource::pause)
        .operation("UnPause", &AudioSource::unPause)
        .operation("PlayOneShot", &AudioSource::playOneShot)
        .operation("SetClip", &AudioSource::setClip);
}

// Only the source's own volume is clamped here: 1.5 under a master of 0.5 gives 0.5. Without a
// scene or mixer the master counts as 1.
float AudioSource::effectiveVolume() const {
    const float master =
        attached() && scene().context().audio ? scene().context().audio->masterVolume() : 1.0f;
    return clamp01(volume) * master;
}

double AudioSource::lookUpLength() {
    MediaLibrary* lib = library();
    const double length = lib ? lib->soundDuration(clip) : 0;
    clipLength_ = float(length);
    return length;
}

// Restarts the clip from 0 and leaves running one-shots alone. The pause is lifted before
// startVoice, which would otherwise hold the new voice, and after the old clip voice has ended, so
// that one does not resume.
void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    endVoice(clipVoice_);
    if (isPaused_) {
        isPaused_ = false;
        holdVoices(false);  // the one-shots resume
    }
    clipTime_ = 0;
    // Kept for the whole playback, since playOneShot looks the length up again and clip may have
    // changed by then. A length of 0 leaves the source not playing.
    playingLength_ = lookUpLength();
    clipPlaying_ = playingLength_ > 0;
    clipStartFrame_ = startFrame();
    refresh();
    if (clipPlaying_) {
        clipVoice_ = startVoice(effectiveVolume_, loop);
        clipVoiceLoops_ = loop;
    }
}

// Works on a disabled source too, as mediaDisabled depends on it. The voices must end before the
// list is cleared, because their ids are lost with it.
void AudioSource::stop() {
    endVoice(clipVoice_);
    for (OneShot& s : oneShots_) endVoice(s.voice);
    clipPlaying_ = false;
    clipTime_ = 0;
    oneShots_.clear();
    isPaused_ = false;
    refresh();
}

void AudioSource::pause() {
    // With nothing to hold the pause is ignored, so a later one-shot is not started held.
    if (!clipPlaying_ && oneShots_.empty()) return;
    if (!isPaused_) holdVoices(true);
    isPaused_ = true;
    refresh();
}

void AudioSource::unPause() {
    if (isPaused_) {
        isPaused_ = false;
        holdVoices(false);
    }
    refresh();
}

void AudioSource::playOneShot(float volumeScale) {
    if (!isActiveAndEnabled()) return;
    ++oneShotsStarted_;
    const double length = lookUpLength();
    refresh();  // the one-shot's volume follows the current effective volume
    if (length > 0) {
        // Started during a pause, the one-shot is held by startVoice and loses no time, because
        // advance returns before counting.
        OneShot shot{length, volumeScale, startFrame(), 0};
        shot.voice = startVoice(oneShotVolume(shot), false);
        oneShots_.push_back(shot);
    }
    refresh();
}

void AudioSource::setClip(std::string path) {
    if (path == clip) return;
    clip = std::move(path);
    if (!clipPlaying_) return;
    // A running clip changes over at once, from the beginning of the new file; an idle source only
    // takes the new name for its next play.
    if (!isPaused_) return play();
    // A held clip of the old file cannot resume as the new one.
    endVoice(clipVoice_);
    clipPlaying_ = false;
    clipTime_ = 0;
    refresh();
}

void AudioSource::advance(const Time& time) {
    const MediaSystem* system = mediaSystem();
    // Playback time stands still during either pause, but refresh still runs so that volume
    // changes get through.
    if (isPaused_ || (system && system->applicationPaused())) return refresh();
    if (clipPlaying_) {
        clipTime_ += elapsed(clipStartFrame_, time, time.unscaledDeltaTime);
        const double length = playingLength_;
        if (clipTime_ + kEndMargin >= length) {
            if (loop) {
                // Keeps the overshoot: 1.2 s into a 0.5 s clip becomes 0.2 s. The next line
                // handles a time just short of the end, which fmod leaves there, and makes it 0.
                // The length is above 0 whenever clipPlaying_ is set.
                clipTime_ = std::fmod(clipTime_, length);
                if (length - clipTime_ <= kEndMargin) clipTime_ = 0;
                if (!clipVoiceLoops_) {
                    // Looping was switched on while the clip played once: the sound goes on too.
                    endVoice(clipVoice_);
                    clipVoice_ = startVoice(effectiveVolume_, true);
                    clipVoiceLoops_ = true;
                }
            } else {
                clipPlaying_ = false;
                clipTime_ = 0;
                // Also needed when loop was switched off during playback, since that voice would
                // repeat until stopped.
                endVoice(clipVoice_);
            }
        }
    }
    for (OneShot& s : oneShots_) {
        s.remaining -= elapsed(s.startFrame, time, time.unscaledDeltaTime);
        // Uses the same limit as erase_if below, so each one-shot removed has had its voice ended
        // first.
        if (s.remaining <= kEndMargin) endVoice(s.voice);
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= kEndMargin; });
    refresh();
}

// While paused, isPlaying_ is false but time_ keeps the held position, because clipPlaying_ stays
// set. The output hears of a volume only when it changes.
void AudioSource::refresh() {
    isPlaying_ = !isPaused_ && (clipPlaying_ || !oneShots_.empty());
    time_ = clipPlaying_ ? float(clipTime_) : 0;
    oneShotsPlayingCount_ = int(oneShots_.size());
    const float volume = effectiveVolume();
    if (volume == effectiveVolume_) return;
    effectiveVolume_ = volume;
    // A tween of the volume or the music switch reaches what sounds now.
    if (AudioOutput* out = output()) {
        if (clipVoice_) out->setVolume(clipVoice_, volume);
        for (const OneShot& s : oneShots_) {
            if (s.voice) out->setVolume(s.voice, oneShotVolume(s));
        }
    }
}

AudioOutput* AudioSource::output() const {
    MediaSystem* system = mediaSystem();
    return system ? system->audioOutput() : nullptr;
}

VoiceId AudioSource::startVoice(float volume, bool looping) {
    AudioOutput* out = output();
    if (out == nullptr) return 0;
    const VoiceId voice = mediaSystem()->newVoice();
    out->start(voice, clip, clamp01(volume), looping);
    // The output starts a voice running, so a source that is already paused has to hold it right
    // away.
    if (isPaused_) out->setPaused(voice, true);
    return voice;
}

// Takes the id by reference and zeroes it, so a second call does nothing and later volume or pause
// changes skip it.
void AudioSource::endVoice(VoiceId& voice) {
    if (voice == 0) return;
    if (AudioOutput* out = output()) out->stop(voice);
    voice = 0;
}

void AudioSource::holdVoices(bool paused) {
    AudioOutput* out = output();
    if (out == nullptr) return;
    if (clipVoice_) out->setPaused(clipVoice_, paused);
    for (const OneShot& s : oneShots_) {
        if (s.voice) out->setPaused(s.voice, paused);
    }
}

void AudioSource::mediaEnabled() {
    if (playOnAwake)
        play();
    else
        refresh();
}

void AudioSource::mediaDisabled() {
    stop();
}

}  // namespace pimpo
