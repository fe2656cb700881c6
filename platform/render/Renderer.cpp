/*
 * Turns a Scene into SDL draw calls, one whole frame per draw(). Each camera becomes a View from
 * world units to pixels, each entity a Plane in those pixels, and the drawing helpers of Frame
 * reduce pictures, text, lines and particles to rectangles, quads or triangle fans. Frame carries
 * the current view, the clip stack and reusable buffers through the recursive walk of a canvas, so
 * code that swaps the view or pushes a clip has to put it back before its siblings are drawn.
 * Textures, labels, materials and stamp pictures live in caches on the Renderer and outlast the
 * frame.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/Material.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/render/DrawSkeleton.h"
#include "platform/render/DrawPieces.h"
#include "platform/render/StampCache.h"
#include "platform/render/StampLayer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

const Color kMissing{1, 0, 1, 1};  // magenta: a sprite that cannot be loaded

// World units -> target pixels (origin top-left, y down) through one orthographic camera.
struct View {
    float cx = 0, cy = 0, k = 1;  // k: world units per pixel
    float w = 0, h = 0;
    // The camera's position lands in the middle of the target. With w = 2000, k = 0.01 and the
    // camera at x = 3, a point at x = 4 gives 1000 + 1 / 0.01 = 1100. The minus on y turns world
    // up into pixel up.
    SDL_FPoint toPixel(Vec3 p) const { return {w / 2 + (p.x - cx) / k, h / 2 - (p.y - cy) / k}; }
};

// Returns false, leaving `out` as it was, when there is no camera or nothing to scale by. The
// negated comparison also rejects a NaN size, which would otherwise spread into each pixel
// coordinate.
bool viewOf(const Camera* camera, int w, int h, View& out) {
    if (camera == nullptr || h <= 0 || !(camera->orthographicSize > 0)) return false;
    const Vec3 c = camera->entity().worldPosition();
    // orthographicSize is half the visible height, hence the factor 2: size 5 on 1000 pixels gives
    // k = 0.01 world units per pixel. The width has no part in k, so a wider target shows more at
    // the sides.
    out = View{c.x, c.y, 2 * camera->orthographicSize / float(h), float(w), float(h)};
    return true;
}

// An entity's local x-y plane in pixels: p(x, y) = origin + x * ax + y * ay (placement is affine).
struct Plane {
    SDL_FPoint origin, ax, ay;
    SDL_FPoint at(float x, float y) const {
        return {origin.x + x * ax.x + y * ay.x, origin.y + x * ax.y + y * ay.y};
    }
    // The length of one local y unit in pixels. It is measured along the turned axis, so rotation
    // does not change it.
    float unitLength() const { return std::sqrt(ay.x * ay.x + ay.y * ay.y); }
};

// Three transformed points are enough to recover an affine placement: the origin, and the two unit
// points minus the origin. In an unrotated, unmirrored entity ay.y is negative, because pixel y
// runs down.
Plane planeOf(const Entity& e, const View& view) {
    const SDL_FPoint o = view.toPixel(e.transformPoint({0, 0, 0}));
    const SDL_FPoint x = view.toPixel(e.transformPoint({1, 0, 0}));
    const SDL_FPoint y = view.toPixel(e.transformPoint({0, 1, 0}));
    return {o, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

uint8_t channel(float v) {
    // Clamping comes before the cast, so an overbright colour stays at 255 instead of wrapping
    // around; 0.5 becomes 127.5 and rounds to 128.
    return uint8_t(std::lround(clamp01(v) * 255));
}

SDL_Color sdlColor(Color c, float alpha) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

Vec2 textureSize(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return {};
    return {float(w), float(h)};
}

bool enabledOnActive(const Component* c) {
    return c && c->isActiveAndEnabled();
}

// The tagged entity wins if its camera is enabled and active. Otherwise the first usable camera in
// findAll order is taken, and nullptr means the scene has none.
const Camera* sceneMainCamera(const Scene& scene) {
    if (Entity* e = scene.findWithTag("MainCamera")) {
        if (const auto* c = e->get<Camera>(); enabledOnActive(c)) return c;
    }
    for (const Camera* c : scene.findAll<Camera>()) {
        if (enabledOnActive(c)) return c;
    }
    return nullptr;
}

// Drawn with its canvas rather than in world space.
bool underCanvas(const Entity& e) {
    // The walk starts at the parent, so a Canvas on the entity itself does not count.
    for (const Entity* a = e.parent(); a; a = a->parent()) {
        if (a->get<Canvas>()) return true;
    }
    return false;
}

}  // namespace

// The state of one draw() call.
struct Renderer::Frame {
    Renderer& owner;
    SDL_Renderer* sdl;
    View view;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Rect> clips;  // the clip stack of nested masks
    SkeletonScratch skeletons;

    // A quad p0..p3 (counter-clockwise in local space) with texture coordinates.
    void quad(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color color,
              SDL_Texture* texture) {
        // A fully transparent quad costs no draw call.
        if (color.a == 0) return;
        vertices.clear();
        for (int i = 0; i < 4; ++i) vertices.push_back({p[i], color, uv[i]});
        // The two triangles share the diagonal from p0 to p2, so the corners have to be given in
        // order around the outline.
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl, texture, vertices.data(), 4, kIndices, 6);
    }

    // A rectangle [x0, x1] x [y0, y1] of a plane, texture coordinates [u0, u1] x [v0, v1]
    // (v down, as textures are stored).
    void rect(const Plane& plane, float x0, float y0, float x1, float y1, float u0, float v0,
              float u1, float v1, SDL_Color color, SDL_Texture* texture) {
        if (color.a == 0) return;
        // With both cross terms zero, the local axes lie along the pixel axes and the cheaper copy
        // can be used. The test is exact: the slightest tilt goes through geometry.
        if (plane.ax.y == 0 && plane.ay.x == 0) {
            uprightRect(plane, x0, y0, x1, y1, u0, v0, u1, v1, color, texture);
            return;
        }
        // Only textured rectangles are split; a plain fill needs one piece at any size.
        const int n = texture ? pieces(plane, x1 - x0, y1 - y0, texture) : 1;
        for (int i = 0; i < n; ++i) {
            // Both edges of a cell come from the same formula, so the right edge of cell i is
            // computed as the left edge of cell i + 1 and neighbours meet without a gap.
            const float a0 = x0 + (x1 - x0) * float(i) / float(n);
            const float a1 = x0 + (x1 - x0) * float(i + 1) / float(n);
            const float s0 = u0 + (u1 - u0) * float(i) / float(n);
            const float s1 = u0 + (u1 - u0) * float(i + 1) / float(n);
            for (int j = 0; j < n; ++j) {
                const float b0 = y0 + (y1 - y0) * float(j) / float(n);
                const float b1 = y0 + (y1 - y0) * float(j + 1) / float(n);
                // Row 0 is the lowest row in local space and takes the v1 end of the texture. With
                // n = 2 and v from 0 to 1, row 0 spans v from 1 up to 0.5 and row 1 from 0.5 up to
                // 0.
                const float t1 = v1 + (v0 - v1) * float(j) / float(n);  // v runs downwards
                const float t0 = v1 + (v0 - v1) * float(j + 1) / float(n);
                const SDL_FPoint p[4] = {plane.at(a0, b0), plane.at(a1, b0), plane.at(a1, b1),
                                         plane.at(a0, b1)};
                const SDL_FPoint uv[4] = {{s0, t1}, {s1, t1}, {s1, t0}, {s0, t0}};
                quad(p, uv, color, texture);
            }
        }
    }

    // An unrotated rectangle (most interface pictures): a plain copy, several times cheaper than
    // geometry in the software renderer and exact at any size.
    void uprightRect(const Plane& plane, float x0, float y0, float x1, float y1, float u0, float v0,
                     float u1, float v1, SDL_Color color, SDL_Texture* texture) {
        // Two opposite corners describe the whole rectangle only because the caller has checked
        // that the plane is upright.
        const SDL_FPoint a = plane.at(x0, y0), b = plane.at(x1, y1);
        // A mirrored entity puts b left of a or below it. The minimum and absolute difference give
        // SDL a positive size, and the mirroring is carried by the flip flags further down.
        const SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                            std::fabs(b.y - a.y)};
        if (dst.w <= 0 || dst.h <= 0) return;
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(sdl, &dst);
            return;
        }
        int tw = 0, th = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return;
        // Texture rows run downwards; v0 is the bottom of the local rectangle.
        const float su0 = std::min(u0, u1), su1 = std::max(u0, u1);
        const float sv0 = std::min(v0, v1), sv1 = std::max(v0, v1);
        // Source edges are rounded to whole texels first and the size is taken as their
        // difference. A 100-texel texture with u from 0.25 to 0.75 gives x = 25 and w = 75 - 25 =
        // 50.
        SDL_Rect src{int(std::lround(su0 * float(tw))), int(std::lround((1 - sv1) * float(th))), 0,
                     0};
        // A very thin slice can round to zero texels; one is kept so that there is still something
        // to stretch.
        src.w = std::max(1, int(std::lround(su1 * float(tw))) - src.x);
        src.h = std::max(1, int(std::lround((1 - sv0) * float(th))) - src.y);
        int flip = SDL_FLIP_NONE;
        // The picture is flipped when exactly one of the two, the placement or the texture range,
        // runs backwards. When both do, they cancel out.
        if ((b.x < a.x) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
        if ((b.y > a.y) != (v1 < v0)) flip |= SDL_FLIP_VERTICAL;  // pixel y runs down
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(sdl, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(texture, 255, 255, 255);  // geometry draws tint by vertex colour
        SDL_SetTextureAlphaMod(texture, 255);
    }

    // SDL 2.26's software renderer overflows, and may crash, on a textured triangle whose pixel
    // area times the texture's larger side passes about 2^29 (a 960-pixel backdrop stretched over
    // a 1280 x 720 frame does). Such rectangles are drawn as an n x n grid of smaller ones, which
    // is exact since placement is affine.
    static int pieces(const Plane& plane, float w, float h, SDL_Texture* texture) {
        int tw = 0, th = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return 1;
        // The cross product of the axes is the pixel area of one local unit square, which holds
        // for rotated and skewed planes too. The absolute values keep mirrored planes and negative
        // sizes from giving a negative area.
        const double area =
            std::fabs(double(plane.ax.x) * plane.ay.y - double(plane.ax.y) * plane.ay.x) *
            std::fabs(double(w) * h);
        // Splitting into n x n cells divides the load of each by n squared, hence the root below.
        // For 1280 x 720 pixels and a larger side of 960, the load is 884736000 / 67108864, about
        // 13.2; its root is 3.6, so n = 4 and a cell carries about 0.82 of the unit load.
        const double load = area * std::max(tw, th) / double(1 << 26);
        // The lower bound covers an empty area, whose load is zero; the upper bound limits one
        // rectangle to 64 x 64 = 4096 quads.
        return std::clamp(int(std::ceil(std::sqrt(load))), 1, 64);
    }

    // A filled disc sector of a rectangle: from 12 o'clock, clockwise, `amount` of a turn.
    void radial(const Plane& plane, Vec2 min, Vec2 size, float amount, SDL_Color color,
                SDL_Texture* texture) {
        if (color.a == 0) return;
        // For amount = 0.25 the end is 90 degrees and the angles are 0, 45 and 90. With the centre
        // that makes four vertices and two triangles, covering the upper right quarter.
        const float end = amount * 360;
        // Directions on the unit square: its corners lie at 45, 135, 225 and 315 degrees.
        std::vector<float> angles{0};
        // A corner passed by the sweep needs its own vertex, or the edge between its neighbours
        // would cut it off. The strict comparison avoids a doubled vertex when the sweep ends
        // exactly on a corner.
        for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
            if (a < end) angles.push_back(a);
        }
        angles.push_back(end);
        auto local = [&](float degrees) {
            const float dx = std::sin(degrees * kDegToRad), dy = std::cos(degrees * kDegToRad);
            // Dividing by the larger component pushes the direction out from the unit circle to
            // the edge of the square: 45 degrees gives (1, 1), the upper right corner, and 0 gives
            // (0.5, 1). Sine and cosine are never both zero, so m is positive.
            const float m = std::max(std::fabs(dx), std::fabs(dy));
            return Vec2{0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};  // fractions of the rectangle
        };
        vertices.clear();
        indices.clear();
        auto vertex = [&](Vec2 f) {
            const SDL_FPoint p = plane.at(min.x + f.x * size.x, min.y + f.y * size.y);
            // The fraction doubles as the texture coordinate, with v turned over because f.y grows
            // upwards.
            vertices.push_back({p, color, {f.x, 1 - f.y}});
        };
        vertex({0.5f, 0.5f});
        for (float a : angles) vertex(local(a));
        // Vertex 0 is the centre, and each pair of neighbouring rim vertices closes one triangle
        // with it.
        for (int i = 1; i + 1 < int(vertices.size()); ++i) {
            indices.insert(indices.end(), {0, i, i + 1});
        }
        SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    }

    // The sprite's texture, nullptr for a plain rectangle; `color` turns magenta when missing.
    SDL_Texture* sprite(const std::string& path, Color& color) {
        // An empty path is a deliberate plain rectangle, so the colour stays untouched; only a
        // named picture that fails to load turns magenta.
        if (path.empty()) return nullptr;
        SDL_Texture* t = owner.textures_.get(path);
        // The alpha is kept, so a missing picture still fades along with its element.
        if (t == nullptr) color = Color{kMissing.r, kMissing.g, kMissing.b, color.a};
        return t;
    }

    // Resolves material, texture and colour first, then lets Image::placement fit the picture into
    // the element's rectangle, and finally draws it whole or cut by the fill amount.
    void image(const Entity& e, const UiRect& r, const Image& img, float alpha) {
        const float fill = clamp01(img.fillAmount);
        if (fill <= 0) return;
        Color color = img.color;
        const std::string* picture = &img.sprite;
        if (!img.material.empty()) {
            if (const Material* m = owner.materials_->get(img.material)) {
                color = Color{color.r * m->color.r, color.g * m->color.g, color.b * m->color.b,
                              color.a * m->color.a};
                // The material's texture is only a fallback: a sprite named by the image itself
                // takes precedence, and the material then contributes just its colour.
                if (picture->empty()) picture = &m->texture;
            } else {
                // A missing material tints whatever is drawn magenta, even if the image's own
                // sprite loads.
                color = Color{kMissing.r, kMissing.g, kMissing.b, color.a};
            }
        }
        SDL_Texture* texture = sprite(*picture, color);
        const SDL_Color c = sdlColor(color, alpha);
        const Plane plane = planeOf(e, view);
        const Image::Placement at = img.placement(r.rectMin(), r.size(), textureSize(texture));
        const Vec2 min = at.min, size = at.size;
        // A full turn needs no fan and goes on to the ordinary rectangle, which also respects the
        // texture range from the placement.
        if (img.fillMethod == Image::kFillRadial && fill < 1) {
            radial(plane, min, size, fill, c, texture);
            return;
        }
        // Width and texture range shrink by the same factor, so the picture is cut off rather than
        // squeezed: a width of 200 at fill 0.25 draws 50 units with the first quarter of the u
        // range. Fill methods other than horizontal and radial ignore a partial fill.
        const float f = img.fillMethod == Image::kFillHorizontal ? fill : 1;
        rect(plane, min.x, min.y, min.x + size.x * f, min.y + size.y, at.uv0.x, at.uv0.y,
             at.uv0.x + (at.uv1.x - at.uv0.x) * f, at.uv1.y, c, texture);
    }

    void text(const Entity& e, const UiRect& r, const Text& t, float alpha) {
        if (t.text.empty() || t.fontSize <= 0) return;
        const Plane plane = planeOf(e, view);
        const float ppu = plane.unitLength();  // pixels per canvas unit
        if (!(ppu > 0)) return;
        // The label is made at its size on screen, so it needs no enlarging afterwards: font size
        // 24 at 1.5 pixels per unit asks for 36 pixels. The bounds keep tiny text at one pixel and
        // limit the size of huge text.
        const int pixelSize = std::clamp(int(std::lround(float(t.fontSize) * ppu)), 1, 1024);
        const Vec2 min = r.rectMin(), size = r.size();
        const int wrap = std::max(0, int(std::lround(size.x * ppu)));
        // The lines of a label can only be set in one of three ways, so the continuous alignment
        // is cut into 0 near the left, 2 near the right and 1 between. The block as a whole is
        // still placed by the exact value below.
        const int align = t.alignment.x < 0.25f ? 0 : (t.alignment.x > 0.75f ? 2 : 1);
        const FontCache::Label label = owner.fonts_.label(t.text, pixelSize, wrap, align);
        if (label.texture == nullptr) return;
        // The label is measured in pixels while the plane works in canvas units, so its size is
        // converted back.
        const float w = float(label.width) / ppu, h = float(label.height) / ppu;
        // Alignment shares out the space left over: in a width of 200, a label of 80 at 0.5 starts
        // 60 units in. A label larger than the rectangle makes this space negative and sticks out,
        // equally on both sides at 0.5.
        const float x0 = min.x + t.alignment.x * (size.x - w);
        const float y0 = min.y + t.alignment.y * (size.y - h);
        rect(plane, x0, y0, x0 + w, y0 + h, 0, 0, 1, 1, sdlColor(t.color, alpha), label.texture);
    }

    // Clips to the mask's rectangle (its bounding box on screen) intersected with the current
    // clip; false when nothing is left to draw.
    bool pushClip(const Entity& e, const UiRect& r) {
        const Plane plane = planeOf(e, view);
        const Vec2 min = r.rectMin(), size = r.size();
        // All four corners are needed, since on a turned mask any of them may be the outermost.
        const SDL_FPoint p[4] = {plane.at(min.x, min.y), plane.at(min.x + size.x, min.y),
                                 plane.at(min.x + size.x, min.y + size.y),
                                 plane.at(min.x, min.y + size.y)};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const auto& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y),
            y1 = std::max(y1, q.y);
        }
        SDL_Rect clip{int(std::lround(x0)), int(std::lround(y0)), 0, 0};
        // Both edges are rounded before subtracting. Two masks sharing an edge therefore share the
        // same pixel boundary, whatever their widths.
        clip.w = int(std::lround(x1)) - clip.x;
        clip.h = int(std::lround(y1)) - clip.y;
        // The pushed rectangle is already cut by its parent, so the top of the stack alone is the
        // effective clip.
        if (!clips.empty() && !SDL_IntersectRect(&clips.back(), &clip, &clip)) return false;
        if (clip.w <= 0 || clip.h <= 0) return false;
        clips.push_back(clip);
        SDL_RenderSetClipRect(sdl, &clips.back());
        return true;
    }

    void popClip() {
        clips.pop_back();
        // Puts back the enclosing mask's clip; a null rectangle turns clipping off once the
        // outermost mask is left.
        SDL_RenderSetClipRect(sdl, clips.empty() ? nullptr : &clips.back());
    }

    // Draws one element and then its subtree. The order here is what appears on screen: image,
    // skeleton, text, slicing and particles of the element itself, then its children on top.
    void element(const Entity& e, float alpha) {
        if (!e.activeInHierarchy()) return;
        if (const auto* group = e.get<CanvasGroup>(); group && group->enabled())
            alpha *= clamp01(group->alpha);
        // The alpha is a product down the tree, so once it is zero no descendant can bring it back
        // and the whole subtree is skipped.
        if (alpha <= 0) return;  // nothing below can show
        const UiRect* r = e.get<UiRect>();
        // A mask without a UiRect has no rectangle to clip to and is ignored.
        const Mask* mask = r ? e.get<Mask>() : nullptr;
        if (mask && !mask->enabled()) mask = nullptr;
        if (r) {
            const Image* img = e.get<Image>();
            // A mask may hide its own image and still clip its children.
            if (img && img->enabled() && !(mask && !mask->showMaskGraphic))
                image(e, *r, *img, alpha);
            if (const auto* sk = e.get<SkeletalAnimation>(); sk && sk->enabled()) {
                const Plane p = planeOf(e, view);
                drawSkeleton(sdl, owner.textures_, {p.origin, p.ax, p.ay}, *sk, alpha, skeletons);
            }
            if (const Text* t = e.get<Text>(); t && t->enabled()) text(e, *r, *t, alpha);
        }
        drawSlicing(sdl, owner.textures_, e, alpha, {view.cx, view.cy, view.k, view.w, view.h});
        // A burst inside an interface shows where it sits in the tree, above earlier siblings.
        if (const auto* ps = e.get<ParticleSystem>(); ps && ps->enabled()) particles(*ps, alpha);
        // The clip is pushed after the element's own content, so it limits only the children. When
        // nothing remains visible the children are skipped, and no pop is due because nothing was
        // pushed.
        if (mask && !pushClip(e, *r)) return;
        const StampLayer* layer = r ? e.get<StampLayer>() : nullptr;
        // If the layer cannot be shown through its picture, stampLayer returns false and the
        // children are drawn like those of an ordinary element.
        if (!(layer && layer->enabled() && stampLayer(e, *r, alpha))) {
            for (const Entity* child : e.children()) element(*child, alpha);
        }
        if (mask) popClip();
    }

    // The children of a StampLayer through its kept picture; false to draw them one by one.
    bool stampLayer(const Entity& e, const UiRect& r, float alpha) {
        const Plane plane = planeOf(e, view);
        // The kept picture is copied without rotation, so a turned layer has to be drawn child by
        // child.
        if (plane.ax.y != 0 || plane.ay.x != 0) return false;
        const Vec2 min = r.rectMin(), size = r.size();
        const SDL_FPoint a = plane.at(min.x, min.y), b = plane.at(min.x + size.x, min.y + size.y);
        // Rounded as a Mask's clip is, so the picture covers what a mask here would let show.
        const int x0 = int(std::lround(std::min(a.x, b.x)));
        const int y0 = int(std::lround(std::min(a.y, b.y)));
        const SDL_Rect box{x0, y0, int(std::lround(std::max(a.x, b.x))) - x0,
                           int(std::lround(std::max(a.y, b.y))) - y0};
        // The callback draws through this same Frame, so view and clips are swapped for the
        // picture's and restored afterwards.
        const View screen = view;
        // The outer clips are in screen pixels and would cut the children in the wrong place
        // inside the picture. Masks among the children start from an empty stack; the outer clip
        // still applies to the final copy on screen.
        std::vector<SDL_Rect> outer = std::move(clips);
        clips.clear();
        // Picture pixels.
        view.w -= 2 * float(box.x - StampCache::kMargin);
        view.h -= 2 * float(box.y - StampCache::kMargin);
        // Children are drawn with alpha 1 and the layer's alpha is applied to the finished
        // picture. A fade therefore needs no redraw, and overlapping stamps fade as one image.
        const bool drawn = owner.stamps_->draw(e, box, channel(alpha),
                                               [&](const Entity& child) { element(child, 1); });
        view = screen;
        clips = std::move(outer);
        return drawn;
    }

    void spriteRenderer(const SpriteRenderer& s) {
        Color color = s.color;
        SDL_Texture* texture = sprite(s.sprite, color);
        const Plane plane = planeOf(s.entity(), view);
        // The sprite is centred on the entity's origin, unlike an interface element, which takes
        // its corner from its UiRect.
        const float hx = s.size.x / 2, hy = s.size.y / 2;
        rect(plane, -hx, -hy, hx, hy, 0, 0, 1, 1, sdlColor(color, 1), texture);
    }

    void lineRenderer(const LineRenderer& line) {
        const std::vector<Vec3> points = line.worldPoints();
        if (points.size() < 2) return;
        // Points given in local space grow with the entity, so the width has to grow too; a
        // world-space line keeps its width as given.
        const float scale = line.useWorldSpace ? 1 : std::fabs(line.entity().lossyScale().x);
        // A width of 0.1 at k = 0.01 is 10 pixels, so half is 5. The floor of 0.5 keeps thin or
        // distant lines one pixel wide.
        const float half = std::max(0.5f, line.width * scale / view.k / 2);
        const SDL_Color color = sdlColor(line.color, 1);
        // A closed line has one segment more, from the last point to the first: four points give
        // four segments instead of three. With two points the closing segment would only retrace
        // the first, so it is left out.
        const size_t segments = line.loop && points.size() > 2 ? points.size() : points.size() - 1;
        for (size_t i = 0; i < segments; ++i) {
            const SDL_FPoint a = view.toPixel(points[i]);
            const SDL_FPoint b = view.toPixel(points[(i + 1) % points.size()]);
            const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
            // Coinciding points have no direction, and dividing by their length would give NaN
            // corners.
            if (!(len > 0)) continue;
            // The segment's direction turned by a quarter and scaled to half the width; adding and
            // subtracting it gives the two long sides.
            const float nx = -dy / len * half, ny = dx / len * half;
            const SDL_FPoint p[4] = {{a.x + nx, a.y + ny},
                                     {a.x - nx, a.y - ny},
                                     {b.x - nx, b.y - ny},
                                     {b.x + nx, b.y + ny}};
            const SDL_FPoint uv[4] = {};
            quad(p, uv, color, nullptr);
        }
    }

    void particles(const ParticleSystem& ps, float alpha = 1) {
        const Entity& e = ps.entity();
        const float scale = std::fabs(e.lossyScale().x);
        // White leaves the particle colours unchanged in the product below, while sprite()
        // replaces it with magenta if the picture is missing. The lookup is done once for the
        // whole system.
        Color tint{1, 1, 1, 1};
        SDL_Texture* texture = sprite(ps.sprite, tint);
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // texture rows run down
        for (const Particle& particle : ps.particles()) {
            // Particles simulated in world space stay where they are when the emitter moves; the
            // others follow its transform.
            const SDL_FPoint c = view.toPixel(ps.worldSpace ? particle.position
                                                            : e.transformPoint(particle.position));
            const float half = std::max(0.5f, particle.size * scale / view.k / 2);
            // Corners turned by the particle's rotation (counter-clockwise on screen, y down).
            const float cs = std::cos(particle.rotation * kDegToRad) * half;
            const float sn = std::sin(particle.rotation * kDegToRad) * half;
            // Without rotation sn is 0 and the corners run lower left, lower right, upper right,
            // upper left, matching uv. At 90 degrees cs is 0 and the lower left corner moves to
            // the lower right.
            const SDL_FPoint p[4] = {{c.x - cs + sn, c.y + sn + cs},
                                     {c.x + cs + sn, c.y - sn + cs},
                                     {c.x + cs - sn, c.y - sn - cs},
                                     {c.x - cs - sn, c.y + sn - cs}};
            // Fading is linear over the lifetime: age 1.5 of 2 leaves 0.25. A lifetime of zero
            // skips the division and stays opaque.
            const float life = ps.fadeOut && particle.lifetime > 0
                                   ? clamp01(1 - particle.age / particle.lifetime)
                                   : 1;
            // A missing picture tints its particles magenta.
            const Color shade{particle.color.r * tint.r, particle.color.g * tint.g,
                              particle.color.b * tint.b, particle.color.a};
            quad(p, uv, sdlColor(shade, alpha * life), texture);
        }
    }
};

Renderer::Renderer(SDL_Renderer* target, const std::filesystem::path& contentRoot, const Log* log)
    : target_(target),
      textures_(target, contentRoot, log),
      fonts_(target, contentRoot, log),
      stamps_(std::make_unique<StampCache>(target)),
      materials_(std::make_unique<MaterialLibrary>(contentRoot, log)) {}

// Defined here because the header only forward-declares StampCache and MaterialLibrary, and
// unique_ptr needs the complete types to delete them.
Renderer::~Renderer() = default;

void Renderer::draw(const Scene& scene) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target_, &w, &h);
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

    Frame frame{*this, target_, {}, {}, {}, {}, {}};
    const Camera* main = sceneMainCamera(scene);
    // A scene without a usable camera is cleared to black; its canvases may still draw through
    // their own cameras.
    const Color bg = main ? main->background : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(target_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderSetViewport(target_, nullptr);
    SDL_RenderClear(target_);
    // The scene is drawn in the screen's view; a banner's strip is left to the adverts.
    const Screen* screen = scene.context().screen;
    if (screen != nullptr && screen->height > 0 && screen->viewHeight() < screen->height) {
        // The kept strips are given in the Screen's units, which may differ from the output's:
        // with a screen height of 1000 on 2000 output pixels, a keptTop of 50 becomes 100.
        const float perPixel = float(h) / float(screen->height);
        const int top = int(std::lround(float(screen->keptTop) * perPixel));
        const int bottom = int(std::lround(float(screen->keptBottom) * perPixel));
        const SDL_Rect viewport{0, top, w, std::max(0, h - top - bottom)};
        SDL_RenderSetViewport(target_, &viewport);
        // The cameras below have to fit the reduced height. Coordinates are relative to the
        // viewport's top, so the views need no offset for the upper strip.
        h = viewport.h;
    }

    // World space, through the main camera, lower sorting orders first.
    if (viewOf(main, w, h, frame.view)) {
        struct Item {
            int order;
            const Component* component;
        };
        std::vector<Item> items;
        for (const auto* s : scene.findAll<SpriteRenderer>())
            if (enabledOnActive(s)) items.push_back({s->sortingOrder, s});
        for (const auto* l : scene.findAll<LineRenderer>())
            if (enabledOnActive(l)) items.push_back({l->sortingOrder, l});
        // Particle systems carry order 0 here. As they are added last and the sort is stable, they
        // cover sprites and lines of order 0 but stay below those of order 1 or more.
        for (const auto* p : scene.findAll<ParticleSystem>())
            if (enabledOnActive(p) && !underCanvas(p->entity())) items.push_back({0, p});
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.order < b.order; });
        for (const Item& item : items) {
            if (auto* s = dynamic_cast<const SpriteRenderer*>(item.component))
                frame.spriteRenderer(*s);
            else if (auto* l = dynamic_cast<const LineRenderer*>(item.component))
                frame.lineRenderer(*l);
            else if (auto* p = dynamic_cast<const ParticleSystem*>(item.component))
                frame.particles(*p);
        }
    }

    // Root canvases, each through its own camera.
    std::vector<const Canvas*> canvases;
    for (const Canvas* c : scene.findAll<Canvas>()) {
        // Nested canvases are left out because the walk from their root reaches them as ordinary
        // elements.
        if (enabledOnActive(c) && c->isRoot()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const Canvas* canvas : canvases) {
        // Each canvas replaces the view left by the one before; one whose camera gives no view is
        // skipped without affecting the rest.
        if (!viewOf(canvas->worldCamera(), w, h, frame.view)) continue;
        frame.element(canvas->entity(), 1);
        if (!frame.clips.empty()) {
            frame.clips.clear();
            SDL_RenderSetClipRect(target_, nullptr);
        }
    }
    SDL_RenderSetViewport(target_, nullptr);
    fonts_.endFrame();
    // Has to come after the last canvas, since pictures not used by then are freed. A layer hidden
    // for one frame therefore redraws all its children when it returns.
    stamps_->endFrame();
}

}  // namespace pimpo
