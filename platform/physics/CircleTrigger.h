#pragma once
// CircleTrigger: a round trigger area (or solid shape).
#include "platform/physics/TriggerArea.h"

namespace pimpo {

class CircleTrigger final : public TriggerArea {
public:
    // Local units; 0 takes half the smaller side of the entity's UiRect, around its centre
    // (none: a point). A non-uniform world scale takes its larger factor.
    float radius = 0;

    AreaGeometry geometry(const Affine2& placement) const override;

    static void describe(TypeBuilder<CircleTrigger>& t);
};

}  // namespace pimpo
