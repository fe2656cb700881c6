#pragma once
// DesktopRunner: plays the build in a window (docs/desktop.md). Each frame: SDL's events ->
// application pause and focus, window size, InputState -> Scene frame (delta time measured and
// capped) -> Renderer -> onFrame hook -> present. Sound goes through SDL2_mixer when there is an
// audio device. Without a display it can play offscreen instead, at real time, and write the last
// frame as PNG.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "game/DesktopInput.h"
#include "game/Engine.h"
#include "game/PausePanel.h"

namespace pimpo {

class DesktopRunner;
class OffscreenTarget;
class Renderer;
class WindowTarget;

struct DesktopOptions {
    std::filesystem::path contentRoot;  // required
    std::string scene;                  // the first scene by name; empty: build index 0
    int width = 1280;                   // the window's size; the frame's when drawing offscreen
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool offscreen = false;           // draw offscreen even when there is a display
    bool fallBackToOffscreen = true;  // no display: play offscreen instead of failing
    double seconds = 0;               // > 0: stop after this many seconds of wall-clock time
    double offscreenSeconds = 30;     // the same offscreen when `seconds` is not given
    float fixedStep = 0;  // > 0: every frame advances the game this many seconds (tests)
    std::filesystem::path settingsFile;  // empty: the player's own (SettingsStore::defaultPath)
    std::filesystem::path lastFrame;     // offscreen: the last frame is written here on exit
    bool sound = true;
    bool echoLog = true;  // debug lines to standard error, scene changes to standard output
    // After each frame is drawn, before it is shown: tests send input and read pixels here.
    // Returning false ends the run after this frame.
    std::function<bool(DesktopRunner&)> onFrame;
};

class DesktopRunner {
public:
    // An error text when the build cannot start, or when there is no display and no fallback.
    static std::variant<std::unique_ptr<DesktopRunner>, std::string> create(DesktopOptions options);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Plays until the window closes, the time limit or onFrame ends it, or the player quits from
    // the pause panel (Escape opens it; a second Escape or its quit picture quits). The exit
    // status: 0, or 1 when the last frame could not be written.
    int run();
    // Ends the run after the current frame.
    void stop() { stopping_ = true; }
    // The pause panel: open, no game frames run and the pointer goes to the panel.
    const PausePanel& pausePanel() const { return pause_; }
    // What the panel's home picture does: back to the menu through the loading screen, as a
    // scene's home button does (its scene controller's LoadSceneLoading("Menu")). Nothing in
    // the menu itself.
    void goHome();

    Engine& engine() { return *engine_; }
    // Exactly one of them: the window, or the offscreen target without one.
    WindowTarget* window() const { return window_.get(); }
    OffscreenTarget* offscreen() const { return offscreen_.get(); }
    long frames() const { return frames_; }
    // Why there is no window when the display failed (empty otherwise).
    const std::string& noDisplayReason() const { return noDisplay_; }
    const DesktopOptions& options() const { return options_; }
    // Seconds of wall-clock time the run lasts; 0: until the player quits.
    double playSeconds() const;

private:
    DesktopRunner() = default;
    void pollEvents();
    void followWindowSize();
    void makeRenderer();
    void escape();
    // One frame with the panel open: its pointer input, then the frozen scene and the panel.
    void pausedFrame();
    Screen surfaceSize() const;
    int finish();

    DesktopOptions options_;
    // Destroyed bottom-up: the Renderer before its SDL renderer, the engine (with the audio
    // output) before the window.
    std::unique_ptr<WindowTarget> window_;
    std::unique_ptr<OffscreenTarget> offscreen_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Renderer> renderer_;
    DesktopInput input_;
    PausePanel pause_;
    InputState panelInput_;  // the pointer while the panel is open; the game's stays as it was
    std::string noDisplay_;
    bool eventsStarted_ = false;
    bool stopping_ = false;
    // The frame being run swapped a new scene in.
    bool sceneArrived_ = false;
    long frames_ = 0;
};

}  // namespace pimpo
