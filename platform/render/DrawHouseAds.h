#pragma once
// The house adverts of the desktop's advertising service, drawn over a drawn frame: the banner
// as a strip across the top or bottom, a full-screen advert as an opaque panel with its picture,
// the close button once there is one, and a video's countdown (seconds left) in its place before.
#include "platform/core/Context.h"

struct SDL_Renderer;

namespace pimpo {

class AdsService;
class Renderer;

// Draws what `ads` shows now (nothing for a service that is not ours or shows nothing) onto
// `target`, the SDL renderer `renderer` draws with, `screen` pixels in size. After
// Renderer::draw and before presenting.
void drawHouseAds(Renderer& renderer, SDL_Renderer* target, const AdsService* ads,
                  const Screen& screen);

}  // namespace pimpo
