/*
 * Lists the members of a figure record under their names for the registry. The record only carries
 * data; mousePositionLines reads it to draw, play the trail and run the events.
 */
#include "minigames/lines/Lines.h"

#include "platform/media/LineRenderer.h"
#include "platform/media/ParticleSystem.h"

namespace pimpo {

void Lines::describe(TypeBuilder<Lines>& t) {
    t.name("Lines")
        .field("parent", &Lines::parent)
        .field("line", &Lines::line)
        .field("particle", &Lines::particle)
        .field("useLine", &Lines::useLine)
        .field("useParticle", &Lines::useParticle)
        .field("notFull", &Lines::notFull)
        .field("events", &Lines::events);
}

}  // namespace pimpo
