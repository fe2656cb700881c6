/*
 * Registers the line-drawing script together with Lines, the record type its list holds.
 */
#include "minigames/lines/RegisterLines.h"

#include "minigames/lines/Lines.h"
#include "minigames/lines/mousePositionLines.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerLines(Registry& r) {
    r.add<Lines>();
    r.add<mousePositionLines>();
}

}  // namespace pimpo
