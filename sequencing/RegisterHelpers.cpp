/*
 * Hands the helper types to the Registry, one add per type; a new helper needs its header included
 * here and its own line in the function.
 */
#include "sequencing/RegisterHelpers.h"

#include "platform/core/Registry.h"
#include "sequencing/AnimatorState.h"
#include "sequencing/DeactiveObjectsByTime.h"
#include "sequencing/DestroyByTime.h"
#include "sequencing/DestroyCollided.h"
#include "sequencing/DestroyObjects.h"
#include "sequencing/Dot_moveleft.h"
#include "sequencing/DotsAnimation.h"
#include "sequencing/EventByTime.h"
#include "sequencing/InstantiateByIndex.h"
#include "sequencing/LookAtTarget.h"
#include "sequencing/UiButtonAnimation.h"

namespace pimpo {

void registerHelpers(Registry& r) {
    // Tween helpers.
    r.add<UiButtonAnimation>();
    r.add<DotsAnimation>();
    r.add<Dot_moveleft>();
    r.add<AnimatorState>();
    r.add<ShadowScaling>();
    r.add<EyeFollow>();
    r.add<FlashLight>();
    // Timed and triggered object actions.
    r.add<EventByTime>();
    r.add<DeactiveObjectsByTime>();
    r.add<DestroyByTime>();
    r.add<DestroyCollided>();
    r.add<DestroyObjects>();
    // A record, not a Script: it is the element type of the list in InstantiateByIndex, and it is
    // added as a type of its own.
    r.add<Instantiate>();
    r.add<InstantiateByIndex>();
}

}  // namespace pimpo
