/*
 * Registers the image's fields and works out where its picture is drawn and which part of it
 * shows. Cropping changes the uv range and keeps the rectangle; fitting does the reverse.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace pimpo {

void Image::describe(TypeBuilder<Image>& t) {
    t.name("Image")
        .field("sprite", &Image::sprite)
        .names(ContentKind::Sprite)
        .field("color", &Image::color)
        .field("material", &Image::material)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect)
        .field("cover", &Image::cover);
}

Image::Placement Image::placement(Vec2 min, Vec2 size, Vec2 pictureSize) const {
    Placement p{min, size};
    // Written as !(x > 0) so that NaN is caught too, ahead of the divisions.
    if ((!cover && !preserveAspect) || !(pictureSize.x > 0) || !(pictureSize.y > 0) ||
        !(size.x > 0) || !(size.y > 0))
        return p;
    const float picture = pictureSize.x / pictureSize.y, rect = size.x / size.y;
    if (cover) {
        // A 100x100 picture in a 200x100 rectangle has ratios 1 and 2: shown is 0.5, so v runs
        // from 0.25 to 0.75.
        if (rect > picture) {
            const float shown = picture / rect;  // of the picture's height
            p.uv0.y = (1 - shown) / 2;
            p.uv1.y = (1 + shown) / 2;
        } else {
            const float shown = rect / picture;
            p.uv0.x = (1 - shown) / 2;
            p.uv1.x = (1 + shown) / 2;
        }
        return p;
    }
    // The same picture fitted instead becomes 100x100 and moves 50 to the right.
    const Vec2 fitted{std::min(size.x, size.y * picture), std::min(size.y, size.x / picture)};
    p.min = min + (size - fitted) * 0.5f;
    p.size = fitted;
    return p;
}

}  // namespace pimpo
