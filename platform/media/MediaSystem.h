#pragma once
// MediaSystem: the per-scene system that advances playback (sounds, clips, particles, skeletal
// animations) once per frame, in the tween phase: after the Scripts' hooks have started or
// stopped things this frame, before physics sees the animated positions. It owns the
// MediaLibrary of the content folder, so files are read once for the life of the game.
//
// MediaComponent: the base of the components it advances. They are tracked while enabled on an
// active entity; a component disabled or removed mid-step (by another's clip, say) is skipped,
// and one enabled mid-step is first advanced next frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/MediaLibrary.h"

namespace pimpo {

class MediaSystem;

class MediaComponent : public Component {
protected:
    // One frame of playback. Components that need real time (sound) use time.unscaledDeltaTime,
    // the others time.deltaTime.
    virtual void advance(const Time& time) = 0;
    // Enabled on an active entity / no longer so. Tracking is done before and after these.
    virtual void mediaEnabled() {}
    virtual void mediaDisabled() {}

    // The scene's media system and its library; nullptr in a scene without one, where nothing
    // advances and no file is read.
    MediaSystem* mediaSystem() const;
    MediaLibrary* library() const;
    void debugLog(std::string_view line) const;

    // Something started now is not advanced by the current frame's time when a frame is running
    // (most of that time passed before it started): pass the result to elapsed() later.
    long startFrame() const;
    // `dt`, or 0 during the frame recorded by startFrame().
    static float elapsed(long startFrame, const Time& time, float dt) {
        return startFrame == time.frameCount ? 0 : dt;
    }

private:
    friend class MediaSystem;
    void onEnable() final;
    void onDisable() final;

    MediaSystem* tracker_ = nullptr;
    int32_t slot_ = -1;
};

class MediaSystem : public SceneSystem {
public:
    // `log` (may be null) must outlive the system. Add the system before content is loaded:
    // components enabled earlier are not tracked.
    MediaSystem(std::filesystem::path contentRoot, const Log* log);

    FramePhase phase() const override { return FramePhase::Tweens; }
    void step(Scene& scene) override;
    // While the application is paused, sounds hold (the other players run on with the frames).
    void applicationPause(Scene& scene, bool paused) override;
    bool applicationPaused() const { return applicationPaused_; }

    MediaLibrary& library() { return library_; }
    // Components tracked now.
    size_t tracked() const;

    // Where AudioSources send their voices; owned, and nullptr (silence) unless the front end
    // sets one. Set it before content is loaded: a source already playing stays silent until it
    // is played again.
    void setAudioOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* audioOutput() const { return output_.get(); }
    VoiceId newVoice() { return ++lastVoice_; }

private:
    friend class MediaComponent;
    void track(MediaComponent& c);
    void untrack(MediaComponent& c);
    void compact();

    MediaLibrary library_;
    std::vector<MediaComponent*> tracked_;  // nullptr where one left; compacted after each step
    bool dirty_ = false;
    bool applicationPaused_ = false;
    std::unique_ptr<AudioOutput> output_;
    VoiceId lastVoice_ = 0;
};

}  // namespace pimpo
