#pragma once
// Lines: one figure of the line-drawing game, a record of mousePositionLines' `list`. The root's
// first child holds the dots in drawing order; drawn segments are created under the root.
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class LineRenderer;
class ParticleSystem;

struct Lines {
    EntityRef parent;              // the figure's root
    Ref<LineRenderer> line;        // the first segment, point 0 on the first dot
    Ref<ParticleSystem> particle;  // the figure's trail
    bool useLine = false;          // line mode
    bool useParticle = false;      // trail mode (may be combined with line mode)
    bool notFull = false;  // open figure: finished at the last dot; closed: back at the first
    EventList events;      // when the figure is finished

    static void describe(TypeBuilder<Lines>& t);
};

}  // namespace pimpo
