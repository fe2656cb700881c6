#pragma once
// Drawing of the slicing package inside canvases: the pieces of cut pictures as textured convex
// polygons (SDL_RenderGeometry, texture coordinates from the cut) and the blade's trail as a
// tapering ribbon. Renderer.cpp calls drawSlicing for every element it draws, in tree order.
#include "platform/core/Math.h"

struct SDL_Renderer;

namespace pimpo {

class Entity;
class TextureCache;

// World units -> target pixels through an orthographic camera (origin top-left, y down).
struct PixelView {
    float cx = 0, cy = 0, k = 1;  // camera centre, world units per pixel
    float w = 0, h = 0;
};

// Draws the SlicePiece or BladeTrail of `e`, if it has one, under the canvas groups' `alpha`.
void drawSlicing(SDL_Renderer* sdl, TextureCache& textures, const Entity& e, float alpha,
                 const PixelView& view);

}  // namespace pimpo
