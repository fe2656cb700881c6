#pragma once
// AudioOutput: where the AudioSources' playback becomes sound. The sources stay the model — their
// state is what Scripts, tests and the simulator read — and an output only follows what they tell
// it. The desktop runner gives the MediaSystem an SdlAudioOutput; headless runs have none.
//
// A voice is one sound: a source's clip or one of its one-shots, named by an id that is never
// reused. Calls about a voice that ended on its own, or that was never started, do nothing.
// Frame-loop thread only.
#include <cstdint>
#include <string_view>

namespace pimpo {

using VoiceId = uint64_t;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Plays the content-relative WAV `clip` from its beginning at `volume` (0..1), over and over
    // until stopped when `loop`.
    virtual void start(VoiceId voice, std::string_view clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    // The source's own pause: the voice holds where it is until resumed.
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // The application went to the background or came back: every voice holds, those started
    // meanwhile included, and on the way back resumes unless its source paused it.
    virtual void setApplicationPaused(bool paused) = 0;
};

}  // namespace pimpo
