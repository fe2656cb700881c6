/*
 * Watches the distance between its entity and a spot, and clears the spot, its lock and the entity
 * itself once they coincide.
 */
#include "sequencing/DestroyObjects.h"

#include "platform/core/Scene.h"

namespace pimpo {

namespace {
// A squared limit, so no root is needed: it stands for a distance of 0.00001, and an offset of
// 0.00002 on one axis gives 4e-10 and fails.
constexpr float kArrivedSquared = 1e-10f;
constexpr float kRemoveAfter = 0.1f;
}  // namespace

void DestroyObjects::describe(TypeBuilder<DestroyObjects>& t) {
    t.name("DestroyObjects")
        .field("positionn", &DestroyObjects::positionn)
        .field("lock_panel", &DestroyObjects::lock_panel)
        .field("starParticle", &DestroyObjects::starParticle)
        .internal("once", &DestroyObjects::once);
}

void DestroyObjects::update() {
    Entity* spot = positionn.get();
    if (spot == nullptr) return;
    const Vec3 d = entity().worldPosition() - spot->worldPosition();
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kArrivedSquared) return;
    if (Entity* lock = lock_panel.get()) lock->setActive(false);
    // The delayed removals below leave time for further updates, and once keeps those from adding
    // more particle copies.
    if (once) {
        once = false;
        if (const Entity* star = starParticle.get()) {
            if (Entity* copy = scene().instantiate(*star, nullptr)) {
                copy->setWorldPosition(entity().worldPosition());
                copy->setLocalEuler({0, 0, 0});
            }
        }
    }
    scene().destroy(spot, kRemoveAfter);
    scene().destroy(&entity(), kRemoveAfter);
}

}  // namespace pimpo
