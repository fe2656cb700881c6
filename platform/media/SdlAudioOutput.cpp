/*
 * Plays voices on SDL_mixer channels and records the pairing from both sides: voices_ leads from a
 * voice to its channel, channels_ from a channel to its voice. A sound can run out without either
 * record changing, so channelOf() checks both and asks the mixer before a voice is paused, changed
 * or queried. start() loads the sound, finds a channel and writes the records; stop() removes
 * them. A voice's own pause and the application's are kept apart and combined in applyPause().
 */
#include "platform/media/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/io/TemplateCache.h"

namespace pimpo {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 128;  // beyond this a new sound is dropped: nobody hears 128 pops
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 512;  // about 12 ms, so a tap sounds with the touch

// 0.5 becomes 64 of the mixer's 128. The clamp matters below zero too: Mix_Volume takes a negative
// value as a query and would leave the old volume in place.
int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::variant<std::unique_ptr<SdlAudioOutput>, std::string> SdlAudioOutput::open(
    std::filesystem::path contentRoot, const Log* log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(std::move(contentRoot), log));
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0)
        return std::string(Mix_GetError());  // the destructor lets go of the subsystem
    out->opened_ = true;
    // Sized by what the mixer reports, so that an index into channels_ is also a valid mixer
    // channel.
    out->channels_.resize(size_t(Mix_AllocateChannels(kFirstChannels)));
    return out;
}

SdlAudioOutput::SdlAudioOutput(std::filesystem::path contentRoot, const Log* log)
    : contentRoot_(std::move(contentRoot)), log_(log) {}

SdlAudioOutput::~SdlAudioOutput() {
    if (opened_) {
        // Order matters: channels stop before the chunks they play are freed, and the chunks are
        // freed while the mixer is still open.
        Mix_HaltChannel(-1);
        for (auto& [path, c] : chunks_) {
            if (c) Mix_FreeChunk(c);
        }
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::chunk(std::string_view clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    const std::string key = TemplateCache::normalize(clip);
    if (!key.empty()) c = Mix_LoadWAV((contentRoot_ / key).string().c_str());
    if (c == nullptr && log_) {
        log_->debug("cannot play sound " + std::string(clip) + ": " +
                    (key.empty() ? "not a path inside the content folder" : Mix_GetError()));
    }
    chunks_.emplace(std::string(clip), c);
    return c;
}

int SdlAudioOutput::freeChannel() {
    const int count = int(channels_.size());
    for (int ch = 0; ch < count; ++ch) {
        // Mix_Playing also counts a paused channel as playing, so a held voice keeps its channel.
        if (!Mix_Playing(ch)) return ch;
    }
    if (count >= kMostChannels) return -1;
    // Doubles from 16 to 32, 64 and then 128. The first added channel has the old count as its
    // index, which is why count is returned when the mixer did grant more.
    channels_.resize(size_t(Mix_AllocateChannels(std::min(count * 2, kMostChannels))));
    return int(channels_.size()) > count ? count : -1;
}

int SdlAudioOutput::channelOf(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    const int ch = it->second;
    // A voice is over when its channel has gone to another voice or its sound has run out; both
    // give -1.
    return channels_[size_t(ch)].voice == voice && Mix_Playing(ch) ? ch : -1;
}

void SdlAudioOutput::start(VoiceId voice, std::string_view clip, float volume, bool loop) {
    Mix_Chunk* c = chunk(clip);
    if (c == nullptr) return;
    const int ch = freeChannel();
    if (ch < 0) return;
    Channel& slot = channels_[size_t(ch)];
    // Without this, voices_ would keep an entry for each sound that finished by itself.
    if (slot.voice) voices_.erase(slot.voice);  // that one ended on its own
    slot = {voice, false};
    // Set before playback starts, because the channel still has the volume of its previous sound.
    Mix_Volume(ch, mixerVolume(volume));
    // A loop count of -1 repeats without end; 0 plays once.
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        slot = {};
        return;
    }
    voices_[voice] = ch;
    // A channel starts unpaused, so a voice started while the application is paused is held here.
    applyPause(ch);
}

void SdlAudioOutput::stop(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const int ch = it->second;
    voices_.erase(it);
    // The channel may carry another voice by now; only this voice's sound is halted.
    if (channels_[size_t(ch)].voice != voice) return;
    channels_[size_t(ch)] = {};
    Mix_HaltChannel(ch);
}

void SdlAudioOutput::setPaused(VoiceId voice, bool paused) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    // Remembered per channel, so a voice paused by its source stays held when the application
    // resumes.
    channels_[size_t(ch)].sourcePaused = paused;
    applyPause(ch);
}

void SdlAudioOutput::setVolume(VoiceId voice, float volume) {
    if (const int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixerVolume(volume));
}

void SdlAudioOutput::setApplicationPaused(bool paused) {
    applicationPaused_ = paused;
    for (int ch = 0; ch < int(channels_.size()); ++ch) {
        // Channels whose sound has ended are passed over; start() applies the current pause when
        // they are used again.
        if (channels_[size_t(ch)].voice && Mix_Playing(ch)) applyPause(ch);
    }
}

void SdlAudioOutput::applyPause(int ch) {
    if (channels_[size_t(ch)].sourcePaused || applicationPaused_)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

SdlAudioOutput::VoiceState SdlAudioOutput::state(VoiceId voice) const {
    const int ch = channelOf(voice);
    if (ch < 0) return VoiceState::Ended;
    return Mix_Paused(ch) ? VoiceState::Held : VoiceState::Sounding;
}

float SdlAudioOutput::volume(VoiceId voice) const {
    const int ch = channelOf(voice);
    // A volume of -1 only asks for the current value.
    return ch < 0 ? 0 : float(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
}

}  // namespace pimpo
