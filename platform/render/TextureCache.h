#pragma once
// TextureCache: the sprites of one SDL renderer, each PNG loaded once. Owns its textures; they
// die with the cache, which must go before its renderer. A sprite that cannot be loaded is
// logged once and reported as missing from then on.
#include <filesystem>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace pimpo {

class Log;

class TextureCache {
public:
    // `contentRoot`: the folder sprite paths are relative to. `log` may be null.
    TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot, const Log* log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a content-relative PNG path, or nullptr when it cannot be loaded.
    SDL_Texture* get(const std::string& sprite);
    // Files opened so far, found or not (each path counts once).
    int loads() const { return loads_; }

private:
    SDL_Renderer* renderer_;
    std::filesystem::path contentRoot_;
    const Log* log_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // nullptr: missing
    int loads_ = 0;
};

}  // namespace pimpo
