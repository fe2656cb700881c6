/*
 * Sets up a window or an offscreen surface with the engine behind it and drives the frame loop.
 * create() wires the parts and starts the first scene; run() then polls events, advances either
 * the game or the pause panel, draws, presents and waits out the frame. Whatever ends the game
 * from inside a frame sets stopping_, which the loop tests, so frames are not cut off halfway.
 * After create() just one of window_ and offscreen_ is set, and the code tells the modes apart by
 * testing window_.
 */
#include "game/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/MainCanvas.h"
#include "app/SettingsKeys.h"
#include "game/DesktopServices.h"
#include "platform/device/DesktopDevice.h"
#include "platform/media/SdlAudioOutput.h"
#include "platform/render/DrawHouseAds.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowTarget.h"

namespace pimpo {

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kMaxStep = 0.1f;  // seconds: a stall slows the game down instead of jumping it
// Serves both as the step of the very first frame and as the frame length the loop sleeps up to.
constexpr double kFramePeriod = 1.0 / 60;
}  // namespace

// Gives the runner or an error message. An early return destroys the half-built runner, so the
// destructor must cope with members that are still null.
std::variant<std::unique_ptr<DesktopRunner>, std::string> DesktopRunner::create(
    DesktopOptions options) {
    std::unique_ptr<DesktopRunner> r(new DesktopRunner());
    r->options_ = std::move(options);
    // Read the stored options from here on: the parameter has just been moved from.
    const DesktopOptions& o = r->options_;
    // A first tap on an unfocused window is a tap for the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    Screen screen{o.width, o.height};
    if (!o.offscreen) {
        WindowOptions w;
        w.width = o.width;
        w.height = o.height;
        w.fullscreen = o.fullscreen;
        w.vsync = o.vsync;
        auto made = WindowTarget::create(w);
        if (auto* err = std::get_if<std::string>(&made)) {
            // Without permission to fall back, a missing window is fatal; otherwise the reason is
            // kept and the offscreen branch below takes over.
            if (!o.fallBackToOffscreen) return "no window: " + *err;
            r->noDisplay_ = *err;
        } else {
            r->window_ = std::move(std::get<std::unique_ptr<WindowTarget>>(made));
            // The drawable may differ from the size asked for, so the engine and the input get the
            // real one.
            screen = r->window_->pixelSize();
        }
    }
    if (!r->window_) {
        auto made = OffscreenTarget::create(o.width, o.height);
        if (auto* err = std::get_if<std::string>(&made)) return *err;
        r->offscreen_ = std::move(std::get<std::unique_ptr<OffscreenTarget>>(made));
        // Events without video: Ctrl-C arrives as SDL_QUIT, so the last frame is still written.
        r->eventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }

    EngineOptions e;
    e.contentRoot = o.contentRoot;
    e.screen = screen;
    e.echoLog = o.echoLog;
    e.device = std::make_unique<DesktopDevice>();
    const std::filesystem::path settings =
        o.settingsFile.empty() ? SettingsStore::defaultPath() : o.settingsFile;
    // With neither a given file nor a default path, the settings live in the in-memory store.
    if (settings.empty()) {
        e.settings = SettingsStore::inMemory();
    } else {
        auto opened = SettingsStore::open(settings);
        // A warning is not fatal: the store that came with it is used all the same.
        if (!opened.warning.empty()) std::fprintf(stderr, "pimpo: %s\n", opened.warning.c_str());
        e.settings = std::move(opened.store);
    }
    auto engine = Engine::create(std::move(e));
    if (auto* err = std::get_if<std::string>(&engine)) return *err;
    r->engine_ = std::move(std::get<std::unique_ptr<Engine>>(engine));
    installDesktopServices(*r->engine_);

    if (o.sound) {
        auto audio = SdlAudioOutput::open(o.contentRoot, &r->engine_->log());
        // A missing audio device only leaves a debug line; the game goes on without an output.
        if (auto* err = std::get_if<std::string>(&audio))
            r->engine_->log().debug("no audio device (" + *err + "): playing silently");
        else
            r->engine_->setAudioOutput(std::move(std::get<std::unique_ptr<SdlAudioOutput>>(audio)));
    }
    if (o.echoLog) {
        r->engine_->scene().addLoadObserver([](const Scene& s) {
            std::printf("scene %s (build index %d)\n", s.info().name.c_str(), s.info().buildIndex);
            std::fflush(stdout);
        });
    }
    // The raw pointer stays valid when the unique_ptr is handed to the caller, and the runner owns
    // the engine that holds the observer.
    DesktopRunner* self = r.get();
    r->engine_->scene().addLoadObserver([self](const Scene&) { self->sceneArrived_ = true; });
    r->input_.setSurface(screen, r->window_ ? r->window_->windowSize() : screen);
    r->makeRenderer();
    // Comes last, so that the load observers, the input sizes and the renderer are ready when the
    // first scene loads.
    if (!r->engine_->start(o.scene)) {
        return "cannot load the first scene" +
               (o.scene.empty() ? std::string() : " \"" + o.scene + "\"");
    }
    return r;
}

// The order matters: the renderer holds the engine's log and textures of the surface's SDL
// renderer, so it goes before both. The event subsystem is closed only if create() managed to
// start it.
DesktopRunner::~DesktopRunner() {
    renderer_.reset();
    engine_.reset();
    window_.reset();
    offscreen_.reset();
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Needs engine_ for its log and a surface to draw on, so create() calls it after both exist. It
// runs again whenever SDL reports the render device or its targets reset.
void DesktopRunner::makeRenderer() {
    renderer_.reset();  // its textures belong to the SDL renderer
    SDL_Renderer* target = window_ ? window_->renderer() : offscreen_->renderer();
    renderer_ = std::make_unique<Renderer>(target, options_.contentRoot, &engine_->log());
}

// Input and engine get the same pixel size, so pointer positions keep matching the layout. An
// offscreen surface keeps its size.
void DesktopRunner::followWindowSize() {
    if (!window_) return;
    const Screen pixels = window_->pixelSize();
    input_.setSurface(pixels, window_->windowSize());
    engine_->setScreenSize(pixels);
}

// Empties SDL's whole queue before the frame. A quit only sets the flag, and run() looks at it
// right afterwards.
void DesktopRunner::pollEvents() {
    Scene& scene = engine_->scene();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (input_.handle(e)) {
            case DesktopInput::Notice::None:
                break;
            case DesktopInput::Notice::Quit:
                stopping_ = true;
                break;
            case DesktopInput::Notice::Escape:
                escape();
                break;
            case DesktopInput::Notice::FocusGained:
                scene.applicationFocus(true);
                break;
            case DesktopInput::Notice::FocusLost:
                scene.applicationFocus(false);
                break;
            case DesktopInput::Notice::Paused:
                scene.applicationPause(true);
                break;
            case DesktopInput::Notice::Resumed:
                scene.applicationPause(false);
                break;
            case DesktopInput::Notice::Resized:
                followWindowSize();
                break;
            case DesktopInput::Notice::RenderReset:
                makeRenderer();
                break;
        }
    }
}

// Zero means no limit. A positive seconds option wins in both modes; otherwise a window plays on
// and an offscreen run gets offscreenSeconds.
double DesktopRunner::playSeconds() const {
    if (options_.seconds > 0) return options_.seconds;
    return window_ ? 0 : options_.offscreenSeconds;
}

int DesktopRunner::run() {
    const double limit = playSeconds();
    const auto began = Clock::now();
    auto last = began;
    // Measured on the real clock from the start of run(), so time spent paused or in the
    // background counts too.
    auto overTime = [&] {
        return limit > 0 && std::chrono::duration<double>(Clock::now() - began).count() >= limit;
    };
    while (!stopping_) {
        pollEvents();
        if (stopping_ || overTime()) break;
        // Given a null event, SDL_WaitEventTimeout leaves what arrives in the queue for the next
        // pollEvents(), and its 100 ms timeout lets the time limit be checked meanwhile.
        if (input_.paused()) {
            // In the background nothing runs, as on a phone; wait for the way back.
            SDL_WaitEventTimeout(nullptr, 100);
            // Keeps the time away out of the next step.
            last = Clock::now();
            continue;
        }
        const auto frameStart = Clock::now();
        bool drawn = true;
        if (pause_.isOpen()) {
            pausedFrame();
            last = frameStart;  // the game goes on afterwards as if no time had passed
        } else {
            // A stall of 0.25 s advances the game by 0.1 s. The first frame has no earlier one to
            // measure from and takes 1/60 s; a fixed step overrides both, cap included.
            float dt = std::min(std::chrono::duration<float>(frameStart - last).count(), kMaxStep);
            if (frames_ == 0) dt = float(kFramePeriod);
            if (options_.fixedStep > 0) dt = options_.fixedStep;
            last = frameStart;

            input_.beginFrame(engine_->input());
            // Cleared right before the engine's frame, so that only a scene arriving within it
            // holds back the picture, not one loaded earlier.
            sceneArrived_ = false;
            engine_->frame(dt);
            // A scene swapped in by this frame is laid out by its own first frame (the banner it
            // asks for, what its start hooks hide): until then the window keeps the last picture
            // rather than flash the unsettled one.
            drawn = !sceneArrived_;
            if (drawn) {
                renderer_->draw(engine_->scene());
                drawHouseAds(*renderer_, window_ ? window_->renderer() : offscreen_->renderer(),
                             engine_->ads(), engine_->screen());
            }
        }
        ++frames_;
        // The callback runs after drawing but before presenting, also on frames that were not
        // drawn; returning false makes this frame the last.
        if (options_.onFrame && !options_.onFrame(*this)) stopping_ = true;
        if (window_ && drawn) window_->present();

        const auto done = Clock::now();
        // Checked before the sleep, so the last frame does not wait for nothing.
        if (overTime()) stopping_ = true;
        // Offscreen, without vsync, or when vsync does not hold the frame back: sleep the rest
        // of a 60th of a second instead of spinning.
        const auto period = std::chrono::duration<double>(kFramePeriod);
        // Vsync counts as holding when the frame took over half the period, about 8.3 ms. At 60 Hz
        // it does; a 144 Hz display lets go after about 7 ms, so the sleep keeps the game near 60
        // frames a second.
        const bool vsyncHeld = window_ && window_->vsync() && done - frameStart > period / 2;
        if (!vsyncHeld && !stopping_) {
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<Clock::duration>(period));
        }
    }
    return finish();
}

void DesktopRunner::escape() {
    if (pause_.isOpen())
        stopping_ = true;  // a second Escape quits
    else
        pause_.open();
}

Screen DesktopRunner::surfaceSize() const {
    return window_ ? window_->pixelSize() : engine_->screen();
}

// The panel reads its own InputState, so the engine's is left untouched by these clicks. The
// engine's frame() is not called, which is what stops the game.
void DesktopRunner::pausedFrame() {
    input_.beginFrame(panelInput_);
    const Screen size = surfaceSize();
    switch (pause_.pointer(panelInput_, size.width, size.height)) {
        case PausePanel::Choice::None:
            break;
        case PausePanel::Choice::Continue:
            pause_.close();
            break;
        case PausePanel::Choice::Home:
            // Closed before leaving, because run() gives the engine frames only while the panel is
            // shut.
            pause_.close();
            goHome();
            break;
        case PausePanel::Choice::Quit:
            stopping_ = true;
            break;
    }
    // The standing scene is drawn again first, as the panel goes on top of it.
    renderer_->draw(engine_->scene());
    pause_.draw(window_ ? window_->renderer() : offscreen_->renderer(), renderer_->textures(),
                size.width, size.height);
}

// Does nothing in the menu itself. Elsewhere the first active controller with a loading scene set
// makes the switch, and only without one does the loader get called directly.
void DesktopRunner::goHome() {
    constexpr const char* kMenu = "Menu";
    constexpr const char* kLoadingScreen = "Loading";
    Scene& scene = engine_->scene();
    if (scene.info().name == kMenu) return;
    for (MainCanvas* controller : scene.findAll<MainCanvas>()) {
        if (controller->isActiveAndEnabled() && controller->enableLoading &&
            !controller->LoadingScene.empty()) {
            controller->LoadSceneLoading(kMenu);
            return;
        }
    }
    // A scene without a controller that knows the loading screen (start-up, loading screen): the
    // same road by hand.
    SceneLoader& loader = engine_->loader();
    // A negative index means the scene is not known. Without a loading screen the menu is loaded
    // directly, and if that is missing too, the current scene stays.
    int target = loader.buildIndex(kLoadingScreen);
    if (target >= 0)
        engine_->settings().writeString(keys::load, kMenu);
    else
        target = loader.buildIndex(kMenu);
    if (target >= 0) loader.loadAsync(target);
}

// Gives the result of run(): 1 only when the last picture was wanted and could not be saved. With
// a window, or with no file named, there is nothing to write.
int DesktopRunner::finish() {
    if (!offscreen_ || options_.lastFrame.empty()) return 0;
    if (std::string err = offscreen_->savePng(options_.lastFrame); !err.empty()) {
        std::fprintf(stderr, "pimpo: %s\n", err.c_str());
        return 1;
    }
    if (options_.echoLog)
        std::fprintf(stderr, "pimpo: the last frame is in %s\n", options_.lastFrame.c_str());
    return 0;
}

}  // namespace pimpo
