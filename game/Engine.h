#pragma once
// Engine: one running game. Owns the registry, the services of the Context, the Scene and its
// SceneLoader; shared by the simulator, `pimpo check` and the desktop runner.
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "platform/core/InputState.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/ads/AdsService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SettingsStore.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioOutput.h"
#include "platform/notify/NotificationService.h"

namespace pimpo {

struct EngineOptions {
    std::filesystem::path contentRoot;
    std::unique_ptr<SettingsStore> settings;  // required
    std::unique_ptr<Device> device;           // required
    uint64_t seed = 1;
    Screen screen;
    bool echoLog = true;          // debug lines to standard error
    int simulatedLoadFrames = 0;  // > 0: deterministic asynchronous loads (see SceneLoader)
};

class Engine {
public:
    // An error text when the build list cannot be read.
    static std::variant<std::unique_ptr<Engine>, std::string> create(EngineOptions options);
    ~Engine();

    Scene& scene() { return *scene_; }
    SceneLoader& loader() { return *loader_; }
    const Registry& registry() const { return registry_; }
    Log& log() { return log_; }
    SettingsStore& settings() { return *settings_; }
    Device& device() { return *device_; }
    Screen& screen() { return screen_; }
    // The output surface changed size (pixels): the Context's screen follows and every canvas is
    // refitted (platform/ui/Canvas.h). Between frames. The strip a banner keeps is the engine's
    // own business (bannerRoom): only the width and height of `size` are read.
    void setScreenSize(Screen size);
    // Where sounds go (owned by the media system); none gives silence, as in the simulator.
    // Before start().
    void setAudioOutput(std::unique_ptr<AudioOutput> output);
    AudioMixer& audio() { return audio_; }
    // The pointer and key state the front end fills before each frame.
    InputState& input() { return input_; }
    const std::filesystem::path& contentRoot() const { return contentRoot_; }
    // The platform services the Scripts reach through the Context (any may be null: the Scripts
    // then do without it). Before start().
    void setServices(std::unique_ptr<AdsService> ads,
                     std::unique_ptr<NotificationService> notifications,
                     std::unique_ptr<AnalyticsService> analytics);
    AdsService* ads() { return ads_.get(); }
    NotificationService* notifications() { return notifications_.get(); }
    AnalyticsService* analytics() { return analytics_.get(); }

    // Told of EventList invocations (null: none); owned by the caller, which outlives the frames.
    void setTracer(InvokeTracer* tracer) { scene_->context().tracer = tracer; }
    // Loads the scene at build index 0, or the named one. False when it cannot be loaded.
    bool start(std::string_view sceneName = {});
    // One frame; afterwards the scene is fitted around the banner the frame asked for.
    void frame(float dt);

private:
    Engine() = default;
    // `size` with the strip the advertising service's banner keeps.
    Screen withBannerRoom(Screen size) const;
    std::filesystem::path contentRoot_;
    Registry registry_;
    Log log_;
    Random random_;
    Screen screen_;
    AudioMixer audio_;  // outlives scene loads
    InputState input_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<AdsService> ads_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<Scene> scene_;
    SceneLoader* loader_ = nullptr;  // owned by the scene
};

// The content folder: $PIMPO_CONTENT, else the source tree's content/ (built in), else ./content.
std::filesystem::path defaultContentRoot();

}  // namespace pimpo
