#pragma once
// BoxTrigger: a rectangular trigger area (or solid shape), turned with the entity about z.
#include "platform/physics/TriggerArea.h"

namespace pimpo {

class BoxTrigger final : public TriggerArea {
public:
    // Width and height in the entity's local units; (0, 0) takes the size and centre of the
    // entity's UiRect (none: a point).
    Vec2 size;

    AreaGeometry geometry(const Affine2& placement) const override;

    static void describe(TypeBuilder<BoxTrigger>& t);
};

}  // namespace pimpo
