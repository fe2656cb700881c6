#include "platform/media/RegisterMedia.h"

#include "platform/media/SpriteRenderer.h"

namespace pimpo {

void registerMedia(Registry& r) { r.add<SpriteRenderer>(); }

}  // namespace pimpo
