/*
 * Keeps one texture per stamp layer and draws into it only the children it does not yet hold.
 * draw() compares the layer's children with the recorded ids, completes or rebuilds the picture,
 * and copies it to the screen; endFrame() then frees the pictures that no draw() has marked since
 * its last call.
 */
#include "platform/render/StampCache.h"

#include "platform/core/Entity.h"

namespace pimpo {

StampCache::~StampCache() {
    for (auto& [id, p] : pictures_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
}

bool StampCache::draw(const Entity& layer, SDL_Rect box, uint8_t alpha,
                      const std::function<void(const Entity& child)>& drawChild) {
    // An empty box counts as drawn: there is nothing to show, and false would make the caller draw
    // the children.
    if (box.w <= 0 || box.h <= 0) return true;
    // The generation is part of the key, so an entity that reuses an old index does not inherit
    // the old picture.
    const uint64_t key = (uint64_t(layer.id().generation) << 32) | layer.id().index;
    // The reference survives a nested layer adding its own picture during drawChild, since
    // unordered_map does not move its elements when it grows.
    Picture& p = pictures_[key];
    p.used = true;
    const auto& children = layer.children();
    bool fresh = p.texture == nullptr || p.box.w != box.w || p.box.h != box.h;
    if (fresh) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      box.w + kMargin, box.h + kMargin);
        if (p.texture == nullptr) {
            pictures_.erase(key);
            return false;
        }
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    }
    // Only children appended since the last frame are new; anything else redraws the picture.
    bool same = !fresh && p.box.x == box.x && p.box.y == box.y && p.drawn.size() <= children.size();
    // The recorded ids must be a prefix of the current children. With A, B recorded, A, B, C draws
    // only C, while A, C starts again.
    for (size_t i = 0; same && i < p.drawn.size(); ++i) same = children[i]->id() == p.drawn[i];
    if (!same) p.drawn.clear();
    p.box = box;

    if (!same || p.drawn.size() < children.size()) {
        // The previous target may itself be a texture, such as an outer layer's picture, so it is
        // put back rather than the window.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, p.texture);
        if (!same) {
            // Cleared to full transparency, so what lies behind the layer shows between the
            // stamps.
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = p.drawn.size(); i < children.size(); ++i) {
            drawChild(*children[i]);
            p.drawn.push_back(children[i]->id());
            ++childrenDrawn_;
        }
        SDL_SetRenderTarget(renderer_, previous);
    }
    SDL_SetTextureAlphaMod(p.texture, alpha);
    // Leaves out the margin, so parts of children reaching past the box's left or top edge are not
    // shown.
    const SDL_Rect inside{kMargin, kMargin, box.w, box.h};
    SDL_RenderCopy(renderer_, p.texture, &inside, &box);
    return true;
}

void StampCache::endFrame() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (!it->second.used) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next element, so the iterator must not be advanced again.
            it = pictures_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace pimpo
