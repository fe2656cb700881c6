/*
 * Asks the animation for its current pose and draws the parts in the order the pose lists them, so
 * later ones cover earlier ones. Corners pass through the attachment's own placement, the bone's
 * transform and the plane's axes, and one quad is submitted per visible part.
 */
#include "platform/render/DrawSkeleton.h"

#include <cmath>

#include "platform/render/TextureCache.h"

namespace pimpo {

namespace {

uint8_t channel(float v) {
    return uint8_t(std::lround(clamp01(v) * 255));
}

}  // namespace

void drawSkeleton(SDL_Renderer* sdl, TextureCache& textures, const SkeletonPlane& plane,
                  const SkeletalAnimation& skeleton, float alpha, SkeletonScratch& scratch) {
    skeleton.pose(scratch.pose);
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (const SkeletonPose::Part& part : scratch.pose.parts) {
        const SkeletonData::Attachment& at = *part.attachment;
        Color c = part.color;
        const uint8_t a = channel(c.a * alpha);
        // Invisible parts are skipped before their picture is requested from the cache.
        if (a == 0) continue;
        SDL_Texture* texture = textures.get(at.sprite);
        if (texture == nullptr) c = {1, 0, 1, c.a};
        const SDL_Color color{channel(c.r), channel(c.g), channel(c.b), a};
        // The picture's rectangle in its bone's frame, then skeleton space, then pixels.
        const float r = at.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        const float hx = at.size.x / 2, hy = at.size.y / 2;
        const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        // Paired with the corners by index: the bottom-left corner takes v = 1, the picture's last
        // row.
        static const SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // texture v runs down
        scratch.vertices.clear();
        for (int i = 0; i < 4; ++i) {
            const Vec2 q = corners[i];
            // Rotation is about the picture's centre, and the position is added afterwards. At 90
            // degrees a 4x2 picture's corner (-2, -1) turns to (1, -2) before the shift.
            const Vec2 inBone{at.position.x + cs * q.x - sn * q.y,
                              at.position.y + sn * q.x + cs * q.y};
            const Vec2 p = part.bone.apply(inBone);
            const SDL_FPoint px{plane.origin.x + p.x * plane.ax.x + p.y * plane.ay.x,
                                plane.origin.y + p.x * plane.ax.y + p.y * plane.ay.y};
            scratch.vertices.push_back({px, color, kUv[i]});
        }
        SDL_RenderGeometry(sdl, texture, scratch.vertices.data(), 4, kIndices, 6);
    }
}

}  // namespace pimpo
