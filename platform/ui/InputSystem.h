#pragma once
// InputSystem: the scene system of the input phase. Each frame it reads the Context's InputState
// (filled by the front end before the frame) and turns the pointer's press, movement and release
// into pointer events on interface elements, through the current PointerEventSystem. The rules
// (targets, drag threshold, clicks, selection) are in docs/input.md.
#include <array>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/PointerInput.h"

namespace pimpo {

class PointerEventSystem;

class InputSystem : public SceneSystem {
public:
    FramePhase phase() const override { return FramePhase::Input; }
    void step(Scene& scene) override;
    // The old content's press ends unseen: its elements are gone.
    void contentReplaced(Scene&) override { gesture_ = {}; }

    // A press is being followed (between the pointer going down and up).
    bool pressing() const { return gesture_.active; }
    bool dragging() const { return gesture_.dragging; }

private:
    struct Gesture {
        bool active = false;
        bool dragging = false;
        bool canDrag = false;  // some element handles a drag event
        Vec2 pressPosition;
        Vec2 lastPosition;                 // of the last event sent, for PointerEvent::delta
        std::array<EntityRef, 6> targets;  // by PointerEventKind, found at the press
    };

    void press(Scene& scene, Vec2 position);
    void move(Vec2 position);
    void release(Scene& scene, Vec2 position, bool clickAllowed);
    // Sends one event to the handlers on `to`; false once the dispatcher is gone or disabled (the
    // press is then dropped).
    bool send(EntityRef to, PointerEventKind kind, const PointerEvent& event);
    EntityRef& target(PointerEventKind kind) { return gesture_.targets[size_t(kind)]; }

    Gesture gesture_;
    Ref<PointerEventSystem> system_;  // the dispatcher of this frame
};

// The first entity from `hit` upward that handles `kind`: an enabled PointerInput with a non-empty
// list for it, an enabled Button (clicks only), or an enabled Script overriding the matching hook.
// nullptr when none does, and when `hit` lies under an enabled, non-interactable CanvasGroup (its
// elements receive no pointer, and neither do the elements around them through them).
Entity* pointerHandler(Entity* hit, PointerEventKind kind);

}  // namespace pimpo
