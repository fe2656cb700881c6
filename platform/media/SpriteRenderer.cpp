/*
 * Registers the world-space sprite component's name and its picture, tint, sorting order and size
 * fields with the type builder.
 */
#include "platform/media/SpriteRenderer.h"

namespace pimpo {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.name("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .names(ContentKind::Sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("size", &SpriteRenderer::size);
}

}  // namespace pimpo
