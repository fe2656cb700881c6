#pragma once
// SdlAudioOutput: AudioSource voices played through SDL2_mixer, one mixer channel each. WAV files
// are decoded once per content-relative path and kept for the life of the output, failed loads
// included (logged once). It owns SDL's audio subsystem and the mixer while it lives: one per
// process, created by the desktop runner and handed to the MediaSystem.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/media/AudioOutput.h"

struct Mix_Chunk;

namespace pimpo {

class Log;

class SdlAudioOutput final : public AudioOutput {
public:
    // Opens the default audio device. An error text when there is none (no sound card, CI): the
    // game then plays silently. `log` (may be null) must outlive the output.
    static std::variant<std::unique_ptr<SdlAudioOutput>, std::string> open(
        std::filesystem::path contentRoot, const Log* log);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void start(VoiceId voice, std::string_view clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setVolume(VoiceId voice, float volume) override;
    void setApplicationPaused(bool paused) override;

    // What the mixer does with a voice now: Ended also for one never started or whose channel
    // went to another voice.
    enum class VoiceState { Ended, Sounding, Held };
    VoiceState state(VoiceId voice) const;
    // Mixer volume of a live voice, 0..1 (0 once ended).
    float volume(VoiceId voice) const;
    // Files decoded so far, failed ones included.
    size_t filesLoaded() const { return chunks_.size(); }

private:
    SdlAudioOutput(std::filesystem::path contentRoot, const Log* log);
    Mix_Chunk* chunk(std::string_view clip);
    int channelOf(VoiceId voice) const;  // -1 when the voice no longer owns a sounding channel
    int freeChannel();
    void applyPause(int channel);

    struct Channel {
        VoiceId voice = 0;
        bool sourcePaused = false;
    };

    std::filesystem::path contentRoot_;
    const Log* log_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // nullptr: could not be read
    std::unordered_map<VoiceId, int> voices_;                // voice -> channel
    std::vector<Channel> channels_;
    bool applicationPaused_ = false;
    bool opened_ = false;
};

}  // namespace pimpo
