/*
 * Adds the two area shapes and then the rigid body to the registry it is given.
 */
#include "platform/physics/RegisterPhysics.h"

#include "platform/physics/BoxTrigger.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/physics/RigidBody.h"

namespace pimpo {

void registerPhysics(Registry& r) {
    r.add<BoxTrigger>();
    r.add<CircleTrigger>();
    r.add<RigidBody>();
}

}  // namespace pimpo
