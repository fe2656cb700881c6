/*
 * Lays out, hit-tests and draws the pause panel. pointer and draw both take their rectangles from
 * layout, so what is clicked matches what is seen as long as they get the same surface size.
 * pressed_ links them: a press stores the picture's index, draw darkens it, and the release, open
 * or close clears it.
 */
#include "game/PausePanel.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/render/TextureCache.h"

namespace pimpo {

namespace {

constexpr float kPanelWidth = 1000, kPanelHeight = 400;  // reference units
constexpr float kPicture = 240;
constexpr float kSpacing = 300;  // between picture centres
constexpr Uint8 kDim = 150;      // alpha of the black laid over the game

const char* const kSprites[3] = {PausePanel::kHomeSprite, PausePanel::kContinueSprite,
                                 PausePanel::kQuitSprite};

SDL_FRect centred(float cx, float cy, float w, float h) {
    return {cx - w / 2, cy - h / 2, w, h};
}

void picture(SDL_Renderer* target, SDL_Texture* texture, const SDL_FRect& r, Uint8 shade,
             SDL_Color plain) {
    if (texture == nullptr) {
        // The plain fill darkens as the texture would: at shade 190 a channel of 232 becomes 172.
        SDL_SetRenderDrawColor(target, Uint8(plain.r * shade / 255), Uint8(plain.g * shade / 255),
                               Uint8(plain.b * shade / 255), 255);
        SDL_RenderFillRectF(target, &r);
        return;
    }
    SDL_SetTextureColorMod(texture, shade, shade, shade);
    SDL_RenderCopyF(target, texture, nullptr, &r);
    // The texture belongs to the cache, so a tint left on it would darken its next use.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
}

}  // namespace

PausePanel::Layout PausePanel::layout(int w, int h) {
    // The smaller ratio makes the card fit both ways. At 1280 x 720 u is 2/3: pictures are 160
    // pixels wide with centres at x 440, 640 and 840.
    const float u = std::min(float(w) / 1920, float(h) / 1080);  // pixels per reference unit
    const float cx = float(w) / 2, cy = float(h) / 2;
    Layout l;
    l.panel = centred(cx, cy, kPanelWidth * u, kPanelHeight * u);
    for (int i = 0; i < 3; ++i)
        l.pictures[i] = centred(cx + float(i - 1) * kSpacing * u, cy, kPicture * u, kPicture * u);
    return l;
}

void PausePanel::open() {
    open_ = true;
    pressed_ = -1;
}

void PausePanel::close() {
    open_ = false;
    pressed_ = -1;
}

int PausePanel::pictureAt(Vec2 screen, int w, int h) const {
    const Layout l = layout(w, h);
    // The pointer's y counts up from the bottom and the rectangles' y down from the top, so it is
    // flipped here.
    const SDL_FPoint p{screen.x, float(h) - screen.y};
    for (int i = 0; i < 3; ++i) {
        const SDL_FRect& r = l.pictures[i];
        if (p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h) return i;
    }
    return -1;
}

PausePanel::Choice PausePanel::pointer(const InputState& in, int w, int h) {
    if (!open_) return Choice::None;
    // The press is handled before the release, so a click that starts and ends within one frame
    // still counts.
    if (in.pointerPressed) pressed_ = pictureAt(in.pointerPosition, w, h);
    if (!in.pointerReleased) return Choice::None;
    const int released = pictureAt(in.pointerPosition, w, h);
    // Cleared even when the release misses, so a later release cannot complete an old press.
    const int pressed = std::exchange(pressed_, -1);
    if (released < 0 || released != pressed) return Choice::None;
    // Choice has None at 0, so picture 0 becomes Home. The enum must keep the order of the
    // pictures.
    return Choice(released + 1);
}

void PausePanel::draw(SDL_Renderer* target, TextureCache& textures, int w, int h) const {
    if (!open_) return;
    // A clip rectangle still set from earlier drawing would cut off the dimming and the card.
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target, 0, 0, 0, kDim);
    SDL_RenderFillRect(target, nullptr);
    const Layout l = layout(w, h);
    picture(target, textures.get(kPanelSprite), l.panel, 255, {255, 240, 220, 255});
    const SDL_Color plain[3] = {{58, 155, 232, 255}, {61, 178, 74, 255}, {232, 69, 58, 255}};
    for (int i = 0; i < 3; ++i) {
        const Uint8 shade = i == pressed_ ? 190 : 255;  // a held picture shows it is pressed
        picture(target, textures.get(kSprites[i]), l.pictures[i], shade, plain[i]);
    }
}

}  // namespace pimpo
