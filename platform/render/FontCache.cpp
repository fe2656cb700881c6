/*
 * Finds one font file, opens it per pixel size on demand and keeps rendered strings as textures. A
 * label request first looks for the same text, size, wrap width and alignment, and rasterises only
 * on a miss. Requests mark entries as used and endFrame sweeps out the unmarked ones, so it has to
 * run once per frame after drawing. Without a usable font, requests return empty labels.
 */
#include "platform/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <system_error>

#include "platform/core/Log.h"

namespace pimpo {

namespace {

std::filesystem::path findFont(const std::filesystem::path& contentRoot) {
    const std::filesystem::path candidates[] = {
        contentRoot / "fonts" / "DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const auto& c : candidates) {
        // The error_code overload reports an unreadable path as not found instead of throwing.
        std::error_code ec;
        if (!c.empty() && std::filesystem::is_regular_file(c, ec)) return c;
    }
    return {};
}

}  // namespace

FontCache::FontCache(SDL_Renderer* renderer, const std::filesystem::path& contentRoot,
                     const Log* log)
    : renderer_(renderer), log_(log), fontPath_(findFont(contentRoot)) {
    if (fontPath_.empty()) {
        if (log_) log_->debug("renderer: no DejaVuSans.ttf in content/fonts or the system's fonts");
        return;
    }
    // TTF_Init counts its calls, so several caches may live at once.
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) {
        if (log_)
            log_->debug(std::string("renderer: cannot start SDL_ttf (") + TTF_GetError() + ")");
        // An empty path is what available() tests, so this turns later label requests into empty
        // results.
        fontPath_.clear();
    }
}

FontCache::~FontCache() {
    // Textures and fonts go before TTF_Quit, since fonts must not be closed after the library has
    // shut down.
    for (auto& [key, entry] : labels_) {
        if (entry.label.texture) SDL_DestroyTexture(entry.label.texture);
    }
    for (auto& [size, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontCache::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.string().c_str(), pixelSize);
    if (f == nullptr && log_) {
        log_->debug("renderer: cannot open " + fontPath_.string() + " (" + TTF_GetError() + ")");
    }
    // A failed open is stored as null too, so a bad size is tried and logged once, not on each
    // request.
    fonts_.emplace(pixelSize, f);
    return f;
}

FontCache::Label FontCache::label(const std::string& text, int pixelSize, int wrapWidth,
                                  int align) {
    if (!available() || text.empty() || pixelSize <= 0) return {};
    auto key = std::make_tuple(text, pixelSize, wrapWidth, align);
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.used = true;
        return it->second.label;
    }
    Label out;
    if (TTF_Font* f = font(pixelSize)) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        if (wrapWidth > 0) {
            // The alignment is a setting of the shared font object, so it is set again before each
            // wrapped rendering. Single lines ignore it.
            TTF_SetFontWrappedAlign(f, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                       : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT);
            surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(wrapWidth));
        } else {
            surface = TTF_RenderUTF8_Blended(f, text.c_str(), white);
        }
        if (surface) {
            out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            // The size is copied before the surface is freed. It stays set even if the texture
            // could not be made, so callers must test the texture.
            out.width = surface->w;
            out.height = surface->h;
            SDL_FreeSurface(surface);
            if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Failed renderings are cached as well and are not retried while the label keeps being asked
    // for.
    labels_.emplace(std::move(key), Entry{out, true});
    return out;
}

void FontCache::endFrame() {
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (it->second.used) {
            // A label last asked for in frame 1 loses its mark at the end of that frame and is
            // destroyed at the end of frame 2. Callers should therefore ask again each frame
            // rather than keep the texture.
            it->second.used = false;
            ++it;
        } else {
            if (it->second.label.texture) SDL_DestroyTexture(it->second.label.texture);
            it = labels_.erase(it);
        }
    }
}

}  // namespace pimpo
