/*
 * Counts down while the entity is updated, then hides it and refills the countdown from fixtime,
 * which start saved.
 */
#include "sequencing/DeactiveObjectsByTime.h"

#include "platform/core/Entity.h"
#include "platform/core/Time.h"

namespace pimpo {

void DeactiveObjectsByTime::describe(TypeBuilder<DeactiveObjectsByTime>& t) {
    t.name("DeactiveObjectsByTime")
        .field("time", &DeactiveObjectsByTime::time)
        .internal("fixtime", &DeactiveObjectsByTime::fixtime)
        .operation("Deactive", &DeactiveObjectsByTime::Deactive);
}

void DeactiveObjectsByTime::start() {
    fixtime = time;
}

void DeactiveObjectsByTime::update() {
    time -= Script::time().deltaTime;
    // The test is strict: 1 second with frames of 0.5 reaches 0 on the second and hides on the
    // third.
    if (time < 0) Deactive();
}

void DeactiveObjectsByTime::Deactive() {
    entity().setActive(false);
    time = fixtime;
}

}  // namespace pimpo
