/*
 * Registers the group's fields for reflection; Button and InputSystem look the component up and
 * apply `interactable` themselves.
 */
#include "platform/ui/CanvasGroup.h"

namespace pimpo {

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.name("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace pimpo
