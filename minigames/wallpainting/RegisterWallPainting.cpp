/*
 * Adds the brush script and the fieldless decoration marker to the registry it is given.
 */
#include "minigames/wallpainting/RegisterWallPainting.h"

#include "minigames/wallpainting/WallBrush.h"
#include "minigames/wallpainting/WallDecoration.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerWallPainting(Registry& r) {
    r.add<WallBrush>();
    r.add<WallDecoration>();
}

}  // namespace pimpo
