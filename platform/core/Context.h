#pragma once
// Context: the services a Scene's Scripts reach, passed explicitly (no hidden globals), so every
// test builds a fresh one. The Context does not own them.
namespace pimpo {

class Registry;
class Log;
class SettingsStore;
class Device;
class SceneLoader;
class Random;
struct InputState;
class AudioMixer;
class AdsService;
class NotificationService;
class AnalyticsService;
class InvokeTracer;

// The output surface in pixels (the window, the offscreen target or the simulator's screen).
// A banner advert may keep a strip at the bottom or the top for itself: cameras and canvases then
// show the scene in the rest, the view, so the banner covers nothing a child needs.
struct Screen {
    int width = 1280;
    int height = 720;
    int keptBottom = 0;  // pixels below the view
    int keptTop = 0;     // pixels above the view
    int viewHeight() const {
        const int h = height - keptBottom - keptTop;
        return h > 0 ? h : 0;
    }
    bool operator==(const Screen&) const = default;
};

struct Context {
    const Registry* registry = nullptr;
    const Log* log = nullptr;
    SettingsStore* settings = nullptr;
    Device* device = nullptr;
    Random* random = nullptr;
    const Screen* screen = nullptr;
    SceneLoader* loader = nullptr;      // set by the SceneLoader that drives the scene
    const InputState* input = nullptr;  // this frame's pointer and key state
    AudioMixer* audio = nullptr;        // the global master volume; outlives scene loads
    // The platform services (platform/ads, notify, analytics); null where the front end has none.
    AdsService* ads = nullptr;
    NotificationService* notifications = nullptr;
    AnalyticsService* analytics = nullptr;
    InvokeTracer* tracer = nullptr;     // EventList invocations, when traced
};

}  // namespace pimpo
