#pragma once
// CanvasGroup: multiplies the alpha of everything under its entity; not interactable means no
// element under it receives the pointer.
#include "platform/core/Reflection.h"

namespace pimpo {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace pimpo
