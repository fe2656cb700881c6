/*
 * Decides whether a button may be pressed and, if so, runs its onClick list. The input system and
 * scripts both press through click(), so the same test applies to both.
 */
#include "platform/ui/Button.h"

#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"

namespace pimpo {

void Button::describe(TypeBuilder<Button>& t) {
    t.name("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick);
}

bool Button::isInteractable() const {
    if (!interactable || !attached() || !isActiveAndEnabled()) return false;
    // Starts at the button's own entity, so a CanvasGroup beside the button blocks it just as one
    // on an ancestor does.
    for (const Entity* e = &entity(); e != nullptr; e = e->parent()) {
        for (Component* c : e->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c);
            if (g && g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

void Button::click() {
    if (isInteractable()) onClick.invoke();
}

}  // namespace pimpo
