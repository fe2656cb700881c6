/*
 * Creates a 32-bit memory surface with a software renderer on top, then lets callers read single
 * pixels or save the whole picture. Creation either yields a complete target or an error text;
 * reading and saving work directly on the surface the renderer draws into.
 */
#include "platform/render/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

namespace pimpo {

std::variant<std::unique_ptr<OffscreenTarget>, std::string> OffscreenTarget::create(int width,
                                                                                    int height) {
    if (width <= 0 || height <= 0)
        return std::string("offscreen target: the size must be positive");
    // Later early returns destroy this object, and the destructor's null checks release just what
    // was made so far.
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
    t->width_ = width;
    t->height_ = height;
    // No SDL_Init(VIDEO): a software renderer on a surface needs no display.
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (t->surface_ == nullptr) return std::string("offscreen target: ") + SDL_GetError();
    t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
    if (t->renderer_ == nullptr) return std::string("offscreen target: ") + SDL_GetError();
    return t;
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer goes first because it draws into the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Rgba OffscreenTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Surface rows run from the top: with height 100, y = 0 reads row 99.
    const int row = height_ - 1 - y;
    // The pitch is the row length in bytes and may exceed width * 4, so rows are stepped by it.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
    Uint32 value;
    SDL_memcpy(&value, p, sizeof value);
    Rgba out;
    // The surface format has no alpha channel, so SDL reports 255 for pixels inside the frame.
    SDL_GetRGBA(value, surface_->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

std::string OffscreenTarget::savePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        return "cannot write " + file.string() + ": " + IMG_GetError();
    }
    return {};
}

}  // namespace pimpo
