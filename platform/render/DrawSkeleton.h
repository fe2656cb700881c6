#pragma once
// Drawing a posed SkeletalAnimation: each slot's picture a textured quad through its bone's
// transform, in slot order, with SDL_RenderGeometry. Called by the Renderer for a skeletal
// animation inside a canvas, right after the element's Image.
#include <SDL.h>

#include <vector>

#include "platform/media/SkeletalAnimation.h"

namespace pimpo {

class TextureCache;

// The entity's local plane in target pixels: p(x, y) = origin + x * ax + y * ay.
struct SkeletonPlane {
    SDL_FPoint origin, ax, ay;
};

// Reused between calls so a frame of many skeletons allocates nothing.
struct SkeletonScratch {
    SkeletonPose pose;
    std::vector<SDL_Vertex> vertices;
};

// Draws `skeleton` posed now; `alpha` is the canvas groups' alpha above it. A picture that cannot
// be loaded is drawn as a magenta rectangle, like an Image's.
void drawSkeleton(SDL_Renderer* sdl, TextureCache& textures, const SkeletonPlane& plane,
                  const SkeletalAnimation& skeleton, float alpha, SkeletonScratch& scratch);

}  // namespace pimpo
