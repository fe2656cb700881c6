/*
 * Adds the wire controller and the plug cursor to the given registry.
 */
#include "minigames/wires/RegisterWires.h"

#include "minigames/wires/Wire.h"
#include "minigames/wires/plug.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerWires(Registry& r) {
    r.add<Wire>();
    r.add<plug>();
}

}  // namespace pimpo
