/*
 * Looks up the scene's pointer-event dispatcher either by entity name, whatever its state, or by a
 * tree walk that accepts only one able to run, which is also how the selected element is read.
 */
#include "platform/ui/PointerEventSystem.h"

#include "platform/core/Scene.h"

namespace pimpo {

void PointerEventSystem::describe(TypeBuilder<PointerEventSystem>& t) {
    t.name("PointerEventSystem")
        .field("dragThreshold", &PointerEventSystem::dragThreshold)
        .internal("selected", &PointerEventSystem::selected_);
}

PointerEventSystem* findPointerEventSystem(const Scene& scene) {
    Entity* e = scene.find(PointerEventSystem::kEntityName);
    return e ? e->get<PointerEventSystem>() : nullptr;
}

namespace {

PointerEventSystem* firstActive(const Entity& e) {
    // An inactive entity ends the walk for its whole subtree, while a disabled component only
    // passes the search on to the next component and then to the children.
    if (!e.activeInHierarchy()) return nullptr;
    for (Component* c : e.components()) {
        auto* s = dynamic_cast<PointerEventSystem*>(c);
        if (s && s->isActiveAndEnabled()) return s;
    }
    for (const Entity* child : e.children()) {
        if (PointerEventSystem* s = firstActive(*child)) return s;
    }
    return nullptr;
}

}  // namespace

PointerEventSystem* currentPointerEventSystem(const Scene& scene) {
    for (const Entity* root : scene.roots()) {
        if (PointerEventSystem* s = firstActive(*root)) return s;
    }
    return nullptr;
}

EntityRef selectedElement(const Scene& scene) {
    const PointerEventSystem* s = currentPointerEventSystem(scene);
    return s ? EntityRef(s->selected()) : EntityRef();
}

}  // namespace pimpo
