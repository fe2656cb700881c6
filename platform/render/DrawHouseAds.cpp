/*
 * Paints the local advertising service's current state over the frame, back to front. The banner
 * strip comes first, then a full-screen panel that covers it, then either the close button or the
 * countdown in the same corner. Rectangles from the service are flipped to SDL's y direction
 * before use, and pictures that are missing leave the plain fill visible.
 */
#include "platform/render/DrawHouseAds.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/ads/LocalAds.h"
#include "platform/render/Renderer.h"

namespace pimpo {

namespace {

// Screen rectangles are y up; SDL's are y down.
SDL_FRect toSdl(const ScreenRect& r, const Screen& screen) {
    // The top edge becomes the origin: on a screen 800 high, a strip with y 700 and h 100 lands at
    // SDL y 0.
    return {r.x, float(screen.height) - r.y - r.h, r.w, r.h};
}

void fill(SDL_Renderer* sdl, const SDL_FRect& r, SDL_Color c) {
    // Blending must be on for the half-transparent countdown backing; without it the alpha would
    // not mix with the picture below.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(sdl, &r);
}

// The picture fitted inside `box`, centred, keeping its proportions; false when it is missing.
bool picture(SDL_Renderer* sdl, TextureCache& textures, const std::string& path,
             const SDL_FRect& box) {
    SDL_Texture* t = path.empty() ? nullptr : textures.get(path);
    if (t == nullptr) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    if (w <= 0 || h <= 0) return false;
    // The smaller ratio keeps both sides inside: a 100x100 picture in a 200x100 box gets k =
    // min(2, 1) = 1 and 50 pixels of margin left and right.
    const float k = std::min(box.w / float(w), box.h / float(h));
    const SDL_FRect dst{box.x + (box.w - float(w) * k) / 2, box.y + (box.h - float(h) * k) / 2,
                        float(w) * k, float(h) * k};
    SDL_RenderCopyF(sdl, t, nullptr, &dst);
    return true;
}

}  // namespace

void drawHouseAds(Renderer& renderer, SDL_Renderer* target, const AdsService* ads,
                  const Screen& screen) {
    // The cast gives null for a null service as well as for one of another type, so both end here.
    const auto* local = dynamic_cast<const LocalAds*>(ads);
    if (local == nullptr || target == nullptr) return;
    const AdOverlay o = local->overlay();
    TextureCache& textures = renderer.textures();
    // The strip is the banner's from the moment it is asked for: plain while it loads.
    if (const auto room = local->bannerRoom(screen)) {
        const SDL_FRect strip = toSdl(*room, screen);
        fill(target, strip, {255, 226, 102, 255});
        if (o.banner) picture(target, textures, o.bannerPicture, strip);
    }
    if (!o.fullscreen) return;
    const SDL_FRect whole{0, 0, float(screen.width), float(screen.height)};
    fill(target, whole, {59, 42, 63, 255});
    picture(target, textures, o.picture, whole);
    const SDL_FRect corner = toSdl(LocalAds::closeButton(screen), screen);
    if (o.closeButton) {
        if (!picture(target, textures, "ads/close.png", corner))
            fill(target, corner, {232, 72, 72, 255});
        return;
    }
    if (o.kind != AdKind::NonSkippable) return;
    // The seconds left, big and round, where the close button will be.
    fill(target, corner, {0, 0, 0, 110});
    FontCache::Label label =
        renderer.fonts().label(std::to_string(o.countdown), int(corner.h * 0.7f), 0, 1);
    if (label.texture != nullptr) {
        const SDL_FRect dst{corner.x + (corner.w - float(label.width)) / 2,
                            corner.y + (corner.h - float(label.height)) / 2, float(label.width),
                            float(label.height)};
        // Colour modulation stays with a texture, and label textures are cached and shared, so a
        // tint set elsewhere could otherwise show.
        SDL_SetTextureColorMod(label.texture, 255, 255, 255);
        SDL_RenderCopyF(target, label.texture, nullptr, &dst);
    }
}

}  // namespace pimpo
