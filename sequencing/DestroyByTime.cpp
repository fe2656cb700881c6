/*
 * Schedules the removal of its own entity at the first update; scheduled_ keeps later frames from
 * asking again.
 */
#include "sequencing/DestroyByTime.h"

#include "platform/core/Scene.h"

namespace pimpo {

void DestroyByTime::describe(TypeBuilder<DestroyByTime>& t) {
    t.name("DestroyByTime").field("time", &DestroyByTime::time);
}

void DestroyByTime::update() {
    if (scheduled_) return;
    scheduled_ = true;
    scene().destroy(&entity(), time);
}

}  // namespace pimpo
