/*
 * Hands the sprinkle, Decorate and brush Script types to the registry passed in, with one add call
 * for each.
 */
#include "minigames/decorating/RegisterDecorating.h"

#include "minigames/decorating/CanvasDecorateSprinkle.h"
#include "minigames/decorating/Decorate.h"
#include "minigames/decorating/brush.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerDecorating(Registry& r) {
    r.add<CanvasDecorateSprinkle>();
    r.add<Decorate>();
    r.add<brush>();
}

}  // namespace pimpo
