/*
 * Turns cut pieces and blade trails into coloured triangles for SDL_RenderGeometry. Points go from
 * world units to pixels through the view, and colours from floats to bytes with the group alpha
 * multiplied in. A piece becomes a fan around its first corner, a trail a strip of quads that
 * narrows towards its old end. Disabled components are skipped, and an entity with both gets its
 * piece first and the trail on top.
 */
#include "platform/render/DrawPieces.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/render/TextureCache.h"
#include "platform/slicing/BladeTrail.h"
#include "platform/slicing/SlicePiece.h"

namespace pimpo {

namespace {

SDL_FPoint toPixel(const PixelView& v, Vec3 p) {
    // With w 800, h 600, k 0.01 and the camera at 0, world (1, 1) maps to pixel (500, 200); y is
    // subtracted because pixels run down.
    return {v.w / 2 + (p.x - v.cx) / v.k, v.h / 2 - (p.y - v.cy) / v.k};
}

uint8_t byte(float v) {
    // Clamping first keeps the result within 0 to 255, so the narrowing cast cannot wrap; 0.5
    // gives 128.
    return uint8_t(std::lround(clamp01(v) * 255));
}

void drawPiece(SDL_Renderer* sdl, TextureCache& textures, const Entity& e, const SlicePiece& piece,
               float alpha, const PixelView& view) {
    const size_t n = piece.polygon.size();
    // Fewer than three corners have no area, and the unsigned n - 2 below would wrap.
    if (n < 3) return;
    SDL_Texture* texture = piece.sprite.empty() ? nullptr : textures.get(piece.sprite);
    Color c = piece.color;
    if (!piece.sprite.empty() && texture == nullptr) c = {1, 0, 1, c.a};  // missing: magenta
    const SDL_Color colour{byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
    if (colour.a == 0) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(n);
    for (const SliceVertex& v : piece.polygon) {
        vertices.push_back({toPixel(view, e.transformPoint({v.position.x, v.position.y, 0})),
                            colour,
                            {v.uv.x, v.uv.y}});
    }
    std::vector<int> indices;
    indices.reserve(3 * (n - 2));
    // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4. A fan like this fills the outline
    // correctly because the polygon is convex.
    for (size_t i = 1; i + 1 < n; ++i) {
        indices.push_back(0);
        indices.push_back(int(i));
        indices.push_back(int(i + 1));
    }
    SDL_RenderGeometry(sdl, texture, vertices.data(), int(n), indices.data(), int(indices.size()));
}

void drawTrail(SDL_Renderer* sdl, const BladeTrail& blade, float alpha, const PixelView& view) {
    const auto& trail = blade.trail();
    if (trail.size() < 2) return;
    const size_t n = trail.size();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < n; ++i) {
        const SDL_FPoint p = toPixel(view, trail[i].world);
        // The direction runs from the previous point to this one; the first point has no previous
        // one and looks ahead to the second.
        const SDL_FPoint q = toPixel(view, trail[i == 0 ? 1 : i].world);
        const SDL_FPoint o = toPixel(view, trail[i == 0 ? 0 : i - 1].world);
        float dx = q.x - o.x, dy = q.y - o.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Two equal points leave the direction at zero, which pinches the ribbon to a point there
        // instead of dividing by zero.
        if (len > 0) dx /= len, dy /= len;
        // Thin and faint at the old end, full at the blade.
        const float t = float(i + 1) / float(n);
        // With four points t runs 0.25, 0.5, 0.75, 1. Half the width goes to either side of the
        // point, along the perpendicular (-dy, dx).
        const float half = blade.width * t / 2;
        const SDL_Color c{byte(blade.color.r), byte(blade.color.g), byte(blade.color.b),
                          byte(blade.color.a * alpha * t)};
        vertices.push_back({{p.x - dy * half, p.y + dx * half}, c, {0, 0}});
        vertices.push_back({{p.x + dy * half, p.y - dx * half}, c, {0, 0}});
        if (i > 0) {
            // Each point adds two vertices, so k is this point's first one. At i = 1 the quad
            // between the two pairs is 0-1-2 and 1-3-2.
            const int k = int(2 * i);
            for (int idx : {k - 2, k - 1, k, k - 1, k + 1, k}) indices.push_back(idx);
        }
    }
    SDL_RenderGeometry(sdl, nullptr, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
}

}  // namespace

void drawSlicing(SDL_Renderer* sdl, TextureCache& textures, const Entity& e, float alpha,
                 const PixelView& view) {
    if (const auto* piece = e.get<SlicePiece>(); piece && piece->enabled())
        drawPiece(sdl, textures, e, *piece, alpha, view);
    if (const auto* blade = e.get<BladeTrail>(); blade && blade->enabled())
        drawTrail(sdl, *blade, alpha, view);
}

}  // namespace pimpo
