#pragma once
// OffscreenTarget: SDL's software renderer drawing into a memory surface, so frames can be made
// and saved as PNG without a display (tests, CI, `pimpo shot`). Owns the surface and renderer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

struct SDL_Renderer;
struct SDL_Surface;

namespace pimpo {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
};

class OffscreenTarget {
public:
    // An error text when SDL cannot make the surface or renderer.
    static std::variant<std::unique_ptr<OffscreenTarget>, std::string> create(int width,
                                                                              int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at screen coordinates (origin bottom-left, y up); transparent black outside.
    Rgba pixel(int x, int y) const;
    // Writes the frame as PNG; an error text on failure, empty on success.
    std::string savePng(const std::filesystem::path& file) const;

private:
    OffscreenTarget() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pimpo
