#pragma once
// Button: runs `onClick` when the pointer is released over the element it went down on, without a
// drag in between (docs/input.md). Needs an Image with raycastTarget on its entity or below it.
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class Button final : public Component {
public:
    bool interactable = true;
    EventList onClick;

    // Interactable, enabled on an active entity and under no non-interactable CanvasGroup.
    bool isInteractable() const;
    // A click reached this button: runs onClick when it is interactable. Called by the input
    // system; scripts may call it to press the button themselves.
    void click();

    static void describe(TypeBuilder<Button>& t);
};

}  // namespace pimpo
