/*
 * Handles a wire end being picked up and let go, and reloads the scene on the R key. start() finds
 * the plug on the trail's entity; PickUp() then gives that plug the held end's entity, tag and
 * name, against which it tests its contacts. Drop() blanks the two names and is also called by the
 * plug after a connection.
 */
#include "minigames/wires/Wire.h"

#include "minigames/wires/plug.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/io/SceneLoader.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/PointerEventSystem.h"

namespace pimpo {

void Wire::describe(TypeBuilder<Wire>& t) {
    t.name("Wire")
        .field("wireParticle", &Wire::wireParticle)
        .field("part_color", &Wire::part_color)
        .internal("pg", &Wire::pg)
        .operation("PickUp", &Wire::PickUp)
        .operation("Drop", &Wire::Drop);
}

void Wire::start() {
    ParticleSystem* trail = wireParticle.get();
    pg = Ref<plug>(trail ? trail->entity().get<plug>() : nullptr);
}

void Wire::update() {
    if (context().input && context().input->keyRDown) {
        if (SceneLoader* l = context().loader) l->loadNow(scene().info().name);
    }
}

void Wire::PickUp(int index) {
    // The end is not passed in but taken from the current selection, so it must be selected before
    // this runs.
    Entity* end = selectedElement(scene()).get();
    plug* p = pg.get();
    if (end == nullptr || p == nullptr) return;
    p->plug_obj = EntityRef(end);
    p->collider_name = end->tag();
    p->object_name = end->name();
    ParticleSystem* trail = wireParticle.get();
    if (trail == nullptr) return;
    trail->entity().setActive(true);
    // An index outside part_color keeps the trail's previous colour.
    if (index >= 0 && size_t(index) < part_color.size())
        trail->startColor = part_color[size_t(index)];
    trail->play();
}

void Wire::Drop() {
    // The blank name matches no tag, so the plug rejects contacts until the next PickUp(), even
    // though plug_obj still refers to the old end.
    if (plug* p = pg.get()) p->collider_name = p->object_name = kNoName;
    if (ParticleSystem* trail = wireParticle.get()) {
        trail->entity().setActive(false);
        trail->stop();
    }
}

}  // namespace pimpo
