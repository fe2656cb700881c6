/*
 * Loads pictures below the content root on first request and keeps them as SDL textures until the
 * cache is destroyed. The textures belong to the cache, so callers must not destroy them.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

namespace pimpo {

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot,
                           const Log* log)
    : renderer_(renderer), contentRoot_(std::move(contentRoot)), log_(log) {}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* TextureCache::get(const std::string& sprite) {
    // A failed load is stored as nullptr and found here too, so a missing file is tried and logged
    // once, not in each frame.
    if (auto it = textures_.find(sprite); it != textures_.end()) return it->second;
    ++loads_;
    const std::filesystem::path file = contentRoot_ / sprite;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = IMG_Load(file.string().c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        // The texture holds its own copy of the pixels, so the surface can go at once, even if
        // creating the texture failed.
        SDL_FreeSurface(surface);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (texture == nullptr && log_) {
        log_->debug("renderer: cannot load sprite " + sprite + " (" + IMG_GetError() + ")");
    }
    textures_.emplace(sprite, texture);
    return texture;
}

}  // namespace pimpo
