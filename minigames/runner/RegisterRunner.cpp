/*
 * Adds the runner's script types to the registry it is given, in one call, and keeps no state
 * itself.
 */
#include "minigames/runner/RegisterRunner.h"

#include "minigames/runner/Car.h"
#include "minigames/runner/CarSteering.h"
#include "minigames/runner/RunnerInstant.h"
#include "minigames/runner/RunnerManager.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerRunner(Registry& r) {
    r.add<Car>();
    r.add<RunnerManager>();
    r.add<RunnerInstant>();
    r.add<CarSteering>();
}

}  // namespace pimpo
