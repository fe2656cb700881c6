#pragma once
// PointerEventSystem: the scene's pointer-event dispatcher, a component on the entity named
// kEntityName. While none is enabled on an active entity, no pointer input reaches any element.
// It keeps the selected element; the dispatch itself runs in the InputSystem (docs/input.md).
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class PointerEventSystem final : public Component {
public:
    static constexpr std::string_view kEntityName = "EventSystem";

    // Screen pixels from the press point at which a drag begins.
    float dragThreshold = 10;

    // The element last pressed: the target of the press, or the element hit when nothing handled
    // it; none after a press on nothing. Resolves to nullptr once the element is gone.
    Entity* selected() const { return selected_.get(); }
    void setSelected(Entity* element) { selected_ = EntityRef(element); }

    static void describe(TypeBuilder<PointerEventSystem>& t);

private:
    EntityRef selected_;
};

// The PointerEventSystem on the entity named "EventSystem" (inactive or disabled included), or
// nullptr: what scripts use to switch the pointer input off and on.
PointerEventSystem* findPointerEventSystem(const Scene& scene);
// The one that dispatches: the first enabled on an active entity, in scene order; or nullptr.
PointerEventSystem* currentPointerEventSystem(const Scene& scene);
// The current system's selected element; empty without a current system.
EntityRef selectedElement(const Scene& scene);

}  // namespace pimpo
