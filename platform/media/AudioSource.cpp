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
        .operation("PlayOneShot", &AudioSource::playOneShot);
}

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

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    isPaused_ = false;
    clipTime_ = 0;
    playingLength_ = lookUpLength();
    clipPlaying_ = playingLength_ > 0;
    clipStartFrame_ = startFrame();
    refresh();
}

void AudioSource::stop() {
    clipPlaying_ = false;
    clipTime_ = 0;
    oneShots_.clear();
    isPaused_ = false;
    refresh();
}

void AudioSource::pause() {
    if (!clipPlaying_ && oneShots_.empty()) return;
    isPaused_ = true;
    refresh();
}

void AudioSource::unPause() {
    isPaused_ = false;
    refresh();
}

void AudioSource::playOneShot(float volumeScale) {
    if (!isActiveAndEnabled()) return;
    ++oneShotsStarted_;
    const double length = lookUpLength();
    if (length > 0) oneShots_.push_back({length, volumeScale, startFrame()});
    refresh();
}

void AudioSource::advance(const Time& time) {
    if (isPaused_) return refresh();
    if (clipPlaying_) {
        clipTime_ += elapsed(clipStartFrame_, time, time.unscaledDeltaTime);
        const double length = playingLength_;
        if (clipTime_ + kEndMargin >= length) {
            if (loop) {
                clipTime_ = std::fmod(clipTime_, length);
                if (length - clipTime_ <= kEndMargin) clipTime_ = 0;
            } else {
                clipPlaying_ = false;
                clipTime_ = 0;
            }
        }
    }
    for (OneShot& s : oneShots_) s.remaining -= elapsed(s.startFrame, time, time.unscaledDeltaTime);
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= kEndMargin; });
    refresh();
}

void AudioSource::refresh() {
    isPlaying_ = !isPaused_ && (clipPlaying_ || !oneShots_.empty());
    time_ = clipPlaying_ ? float(clipTime_) : 0;
    oneShotsPlayingCount_ = int(oneShots_.size());
    effectiveVolume_ = effectiveVolume();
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
