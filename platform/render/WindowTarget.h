#pragma once
// WindowTarget: a resizable SDL window with its renderer — accelerated with vsync when the system
// offers it, SDL's software renderer otherwise. Owns the window, the renderer and SDL's video
// subsystem while it lives. The Renderer draws into it like into an OffscreenTarget; the window
// shows a frame when present() is called.
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Context.h"
#include "platform/render/OffscreenTarget.h"

struct SDL_Window;
struct SDL_Renderer;

namespace pimpo {

struct WindowOptions {
    std::string title = "Pimpo";
    int width = 1280;  // window size in the system's window coordinates (pixels on most screens)
    int height = 720;
    bool fullscreen = false;  // the whole display at its own resolution
    bool vsync = true;
};

// One drawn frame read back from a window.
struct WindowPixels {
    int width = 0;  // pixels
    int height = 0;
    std::vector<Rgba> rows;  // top row first, as SDL reads them

    bool empty() const { return rows.empty(); }
    // The pixel at screen coordinates (origin bottom-left, y up); transparent black outside.
    Rgba pixel(int x, int y) const;
    // An error text on failure, empty on success.
    std::string savePng(const std::filesystem::path& file) const;
};

class WindowTarget {
public:
    // An error text when there is no display (no DISPLAY, SDL's video fails) or no renderer.
    static std::variant<std::unique_ptr<WindowTarget>, std::string> create(
        const WindowOptions& options);
    ~WindowTarget();
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The drawable size in pixels — what the Context's screen is set to. Larger than the window's
    // size on high-density displays.
    Screen pixelSize() const;
    // The window's size in window coordinates, the unit of SDL's mouse positions.
    Screen windowSize() const;
    // Presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }

    // Shows the frame drawn since the previous present().
    void present();
    // The frame drawn so far; call after drawing and before present(), which leaves the back
    // buffer undefined. Empty when SDL cannot read it.
    WindowPixels readPixels() const;

private:
    WindowTarget() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
};

}  // namespace pimpo
