#pragma once
// StampCache: the kept pictures of the StampLayers one Renderer draws (StampLayer.h). Owns the
// target textures; they die with the cache, which must go before its SDL renderer.
#include <SDL.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"

namespace pimpo {

class Entity;

class StampCache {
public:
    explicit StampCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StampCache();
    StampCache(const StampCache&) = delete;
    StampCache& operator=(const StampCache&) = delete;

    // Picture pixels left of and above the box: SDL's software renderer truncates coordinates
    // towards zero, so a child reaching out of the box's top or left edge would land a pixel off
    // were its coordinates negative.
    static constexpr int kMargin = 128;

    // Brings the picture of `layer` (covering `box`, target pixels) up to date, drawing the
    // children it lacks with `drawChild` while the picture is the render target (the caller
    // offsets its placement by kMargin - box.x, kMargin - box.y), and copies it to `box` with
    // `alpha` (0..255).
    // False when no target texture can be made (the caller draws the children itself).
    bool draw(const Entity& layer, SDL_Rect box, uint8_t alpha,
              const std::function<void(const Entity& child)>& drawChild);
    // Frees the pictures of layers not drawn since the last call.
    void endFrame();

    // Children drawn into pictures so far (tests and benchmarks).
    long long childrenDrawn() const { return childrenDrawn_; }

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Rect box{};
        std::vector<EntityId> drawn;
        bool used = false;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Picture> pictures_;  // by the layer's entity id
    long long childrenDrawn_ = 0;
};

}  // namespace pimpo
