/*
 * Ties an area's lifetime in the physics world to its component hooks and supplies geometry from
 * the entity's current placement.
 */
#include "platform/physics/TriggerArea.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

AreaGeometry TriggerArea::worldGeometry() const {
    return geometry(Affine2::of(entity()));
}

bool TriggerArea::rectOf(Vec2& size, Vec2& center) const {
    // The cast holds because only a UiRect is ever stored in rect_. A failed lookup is not
    // remembered, so a UiRect added later is found.
    auto* rect = static_cast<UiRect*>(rect_.get());
    if (rect == nullptr) {
        rect = entity().get<UiRect>();
        if (rect == nullptr) return false;
        rect_ = Ref<Component>(rect);
    }
    size = rect->size();
    center = rect->rectMin() + size * 0.5f;
    return true;
}

void TriggerArea::onEnable() {
    if (PhysicsWorld* w = scene().system<PhysicsWorld>()) w->addArea(*this);
}

void TriggerArea::onDisable() {
    if (world_) world_->removeArea(*this);
}

void TriggerArea::onDestroy() {
    if (world_) world_->removeArea(*this);
}

}  // namespace pimpo
