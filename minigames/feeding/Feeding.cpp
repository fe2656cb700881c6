/*
 * Swaps two lists of entities by showing one and hiding the other, with one helper behind both
 * operations. Food and Lollipop differ only in the order of the lists and in the flag that the
 * shown eaters receive.
 */
#include "minigames/feeding/Feeding.h"

#include "minigames/feeding/eat_trigger.h"
#include "platform/core/Entity.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void Feeding::describe(TypeBuilder<Feeding>& t) {
    t.name("Feeding")
        .field("persons", &Feeding::persons)
        .field("lollipops", &Feeding::lollipops)
        .field("startDistanceLollipop", &Feeding::startDistanceLollipop)
        .field("lollipopsEndDistanceBetween", &Feeding::lollipopsEndDistanceBetween)
        .field("foodArray", &Feeding::foodArray)
        .field("lollipopArray", &Feeding::lollipopArray)
        .operation("Lollipop", &Feeding::Lollipop)
        .operation("Food", &Feeding::Food);
}

void Feeding::showVariant(const std::vector<EntityRef>& shown, const std::vector<EntityRef>& hidden,
                          bool foodBehaviour) {
    for (const EntityRef& ref : shown) {
        Entity* e = ref.get();
        if (e == nullptr) continue;
        e->setActive(true);
        if (auto* eater = e->get<eat_trigger>()) eater->destroyCollider = foodBehaviour;
    }
    // Runs after the showing loop, so an entity in both lists is hidden here and then brought back
    // by matching its own name. With cat and apple shown and cat and candy hidden, cat ends active
    // and candy does not.
    for (const EntityRef& ref : hidden) {
        Entity* h = ref.get();
        if (h == nullptr) continue;
        h->setActive(false);
        for (const EntityRef& other : shown) {
            Entity* s = other.get();
            if (s && s->name() == h->name()) s->setActive(true);
        }
    }
}

void Feeding::Lollipop() {
    showVariant(lollipopArray, foodArray, false);
}

void Feeding::Food() {
    showVariant(foodArray, lollipopArray, true);
}

}  // namespace pimpo
