/*
 * Opens an SDL window with a renderer, presents frames in it and copies them back as pixels that
 * can be saved as a PNG. Creation goes step by step, video subsystem, window, renderer, and yields
 * either the finished target or an error text. Each step is recorded in the object as it succeeds,
 * so an early return destroys a half-built target whose destructor releases just what was started.
 */
#include "platform/render/WindowTarget.h"

#include <SDL.h>
#include <SDL_image.h>

namespace pimpo {

static_assert(sizeof(Rgba) == 4, "Rgba mirrors SDL_PIXELFORMAT_RGBA32");

namespace {
// Small enough for a phone in landscape, large enough that nothing degenerates.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 180;
}  // namespace

Rgba WindowPixels::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || empty()) return {};
    // Rows are stored top first while y counts upwards, so the row is flipped: with height 720, y
    // = 0 reads row 719.
    return rows[size_t(height - 1 - y) * size_t(width) + size_t(x)];
}

std::string WindowPixels::savePng(const std::filesystem::path& file) const {
    if (empty()) return "no pixels to write to " + file.string();
    // The surface borrows the pixels instead of copying them, so `rows` must stay unchanged until
    // it is freed; freeing it leaves the vector's memory alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(rows.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return std::string("cannot wrap the pixels: ") + SDL_GetError();
    std::string error;
    if (IMG_SavePNG(s, file.string().c_str()) != 0)
        error = "cannot write " + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return error;
}

std::variant<std::unique_ptr<WindowTarget>, std::string> WindowTarget::create(
    const WindowOptions& options) {
    if (options.width <= 0 || options.height <= 0)
        return std::string("window: the size must be positive");
    std::unique_ptr<WindowTarget> t(new WindowTarget());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
    // Set right after the init succeeds, so that every later return shuts the subsystem down again
    // through the destructor.
    t->videoStarted_ = true;
    // SDL falls back to drivers that show nothing when it finds no display.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
        return "SDL found no display, only its \"" + driver + "\" video driver";

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    t->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (t->window_ == nullptr) return std::string("cannot open a window: ") + SDL_GetError();
    SDL_SetWindowMinimumSize(t->window_, kMinWidth, kMinHeight);

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    t->renderer_ = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Second try accepts whatever renderer SDL offers with the same vsync wish; the last one asks
    // for the software renderer and drops that wish.
    if (t->renderer_ == nullptr) t->renderer_ = SDL_CreateRenderer(t->window_, -1, vsync);
    if (t->renderer_ == nullptr)
        t->renderer_ = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_SOFTWARE);
    if (t->renderer_ == nullptr) return std::string("cannot draw in a window: ") + SDL_GetError();
    SDL_RendererInfo info;
    // Records what the renderer really got, which may differ from the option; it stays false when
    // SDL cannot tell.
    if (SDL_GetRendererInfo(t->renderer_, &info) == 0)
        t->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return t;
}

WindowTarget::~WindowTarget() {
    // Reverse order of creation: the renderer belongs to the window, and both need the video
    // subsystem. The checks cover a target that create() gave up on partway.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Screen WindowTarget::pixelSize() const {
    Screen s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return windowSize();
    return s;
}

Screen WindowTarget::windowSize() const {
    Screen s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

void WindowTarget::present() {
    SDL_RenderPresent(renderer_);
}

WindowPixels WindowTarget::readPixels() const {
    WindowPixels out;
    const Screen size = pixelSize();
    if (size.width <= 0 || size.height <= 0) return out;
    std::vector<Rgba> rows(size_t(size.width) * size_t(size.height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(),
                             size.width * 4) != 0)
        return out;
    // The size is filled in only after a successful read, so a failed one returns zero sizes
    // together with empty rows.
    out.width = size.width;
    out.height = size.height;
    out.rows = std::move(rows);
    return out;
}

}  // namespace pimpo
