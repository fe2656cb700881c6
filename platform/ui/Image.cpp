#include "platform/ui/Image.h"

namespace pimpo {

void Image::describe(TypeBuilder<Image>& t) {
    t.name("Image")
        .field("sprite", &Image::sprite)
        .names(ContentKind::Sprite)
        .field("color", &Image::color)
        .field("material", &Image::material)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace pimpo
