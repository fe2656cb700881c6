/*
 * Turns the frame's pointer state into down, up, click and drag events for components. step()
 * drives it: a press fixes the receiving entity for each event kind in gesture_, move() feeds the
 * drag, and release() ends the gesture with an up followed by an end of drag or a click. Events go
 * out through send(), which checks the dispatcher and the target again around each handler,
 * because handlers may change the scene. When the dispatcher is gone or disabled, the gesture is
 * dropped.
 */
#include "platform/ui/InputSystem.h"

#include <utility>
#include <vector>

#include "platform/core/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/Raycast.h"

namespace pimpo {

namespace {

bool underNonInteractableGroup(const Entity& e) {
    for (const Entity* p = &e; p != nullptr; p = p->parent()) {
        for (Component* c : p->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c);
            if (g && g->enabled() && !g->interactable) return true;
        }
    }
    return false;
}

// Looks at ancestors too, since an entity below one that is being removed goes with it.
bool goingAway(const Entity& e) {
    for (const Entity* p = &e; p != nullptr; p = p->parent()) {
        if (p->removalPending()) return true;
    }
    return false;
}

bool scriptHandles(const Component& script, PointerEventKind kind) {
    const TypeInfo::PointerHooks& h = script.type().pointerHooks;
    switch (kind) {
        case PointerEventKind::Down:
            return h.down;
        case PointerEventKind::Up:
            return h.up;
        case PointerEventKind::Click:
            return h.click;
        case PointerEventKind::BeginDrag:
            return h.beginDrag;
        case PointerEventKind::Drag:
            return h.drag;
        case PointerEventKind::EndDrag:
            return h.endDrag;
    }
    return false;
}

// The order of the tests matches deliver(): PointerInput, then Button, then scripts. Keep the two
// in step.
bool componentHandles(const Component& c, PointerEventKind kind) {
    if (!c.isActiveAndEnabled()) return false;
    if (auto* input = dynamic_cast<const PointerInput*>(&c)) return input->handles(kind);
    if (dynamic_cast<const Button*>(&c)) return kind == PointerEventKind::Click;
    return c.type().kind == TypeKind::Script && scriptHandles(c, kind);
}

void deliver(Component& c, PointerEventKind kind, const PointerEvent& event) {
    if (auto* input = dynamic_cast<PointerInput*>(&c)) {
        input->deliver(kind);
        return;
    }
    if (auto* button = dynamic_cast<Button*>(&c)) {
        button->click();
        return;
    }
    // This cast is unchecked. It holds because send() calls componentHandles() first, which lets
    // through nothing but PointerInput, Button and script components.
    auto& script = static_cast<Script&>(c);
    switch (kind) {
        case PointerEventKind::Down:
            script.onPointerDown(event);
            break;
        case PointerEventKind::Up:
            script.onPointerUp(event);
            break;
        case PointerEventKind::Click:
            script.onPointerClick(event);
            break;
        case PointerEventKind::BeginDrag:
            script.onBeginDrag(event);
            break;
        case PointerEventKind::Drag:
            script.onDrag(event);
            break;
        case PointerEventKind::EndDrag:
            script.onEndDrag(event);
            break;
    }
}

bool handlesHere(const Entity& e, PointerEventKind kind) {
    for (const Component* c : e.components()) {
        if (componentHandles(*c, kind)) return true;
    }
    return false;
}

}  // namespace

// Finds the nearest entity, from the hit one upwards, that handles this kind, so a child picture
// can pass a click to its parent's button. Different kinds may end at different entities.
Entity* pointerHandler(Entity* hit, PointerEventKind kind) {
    if (hit == nullptr || underNonInteractableGroup(*hit)) return nullptr;
    for (Entity* e = hit; e != nullptr; e = e->parent()) {
        if (e->activeInHierarchy() && !goingAway(*e) && handlesHere(*e, kind)) return e;
    }
    return nullptr;
}

void InputSystem::step(Scene& scene) {
    const InputState* in = scene.context().input;
    if (in == nullptr) return;
    // A frame without a press, a release or a running gesture has nothing to send.
    if (!in->pointerPressed && !in->pointerReleased && !gesture_.active) return;
    // Looked up again each time, as the current dispatcher may have changed. press() and move()
    // use system_ without testing it, so it must be set before they run.
    system_ = Ref<PointerEventSystem>(currentPointerEventSystem(scene));
    if (!system_) {
        gesture_ = {};  // no dispatcher: the press is not followed, even when one comes back
        return;
    }
    const Vec2 position = in->pointerPosition;
    if (gesture_.active) {
        // Moves first, so a drag sees the last position before it ends. The handlers may clear the
        // gesture, hence the second test of `active` below.
        move(position);
        // A new press without a release seen, or a pointer no longer held, ends the old one too.
        if (gesture_.active && (in->pointerReleased || in->pointerPressed || !in->pointerHeld)) {
            // The last argument allows a click just when a release was seen; a gesture cut short
            // otherwise still gets its up event.
            release(scene, position, in->pointerReleased);
        }
    }
    // Tested again because handlers run by the release above may have disabled or removed the
    // dispatcher.
    if (in->pointerPressed && system_ && system_->isActiveAndEnabled()) {
        press(scene, position);
        if (gesture_.active && !in->pointerHeld)
            release(scene, position, true);  // down and up in one frame
    }
}

void InputSystem::press(Scene& scene, Vec2 position) {
    gesture_ = {};
    Entity* hit = raycastElement(scene, position);
    if (hit == nullptr) {
        system_->setSelected(nullptr);
        return;
    }
    // Resolved once, at the press: later events go to these entities even when the pointer has
    // left them. The index is the value of PointerEventKind.
    for (size_t k = 0; k < gesture_.targets.size(); ++k) {
        gesture_.targets[k] = EntityRef(pointerHandler(hit, PointerEventKind(k)));
    }
    // Without a drag handler the gesture never becomes a drag, so a pointer that wandered can
    // still click.
    gesture_.canDrag = !target(PointerEventKind::BeginDrag).isEmpty() ||
                       !target(PointerEventKind::Drag).isEmpty() ||
                       !target(PointerEventKind::EndDrag).isEmpty();
    // Selection prefers the entity that takes the down, then the one that takes the click, then
    // the element hit.
    Entity* selected = target(PointerEventKind::Down).get();
    if (selected == nullptr) selected = target(PointerEventKind::Click).get();
    system_->setSelected(selected ? selected : hit);

    // Set before the down event is sent, so that send() can clear it if a handler turns the
    // dispatcher off.
    gesture_.active = true;
    gesture_.pressPosition = gesture_.lastPosition = position;
    send(target(PointerEventKind::Down), PointerEventKind::Down, {position, {0, 0}});
}

void InputSystem::move(Vec2 position) {
    if (position == gesture_.lastPosition) return;
    if (!gesture_.dragging) {
        // Below the threshold lastPosition stays at the press. With a threshold of 10, a press at
        // x 100 moved to 106 sends nothing; at 112 it sends BeginDrag with a delta of 12, and at
        // 115 Drag with 3.
        if (!gesture_.canDrag ||
            (position - gesture_.pressPosition).length() < system_->dragThreshold)
            return;
        gesture_.dragging = true;
        gesture_.lastPosition = position;
        const EntityRef to = target(PointerEventKind::BeginDrag);
        send(to, PointerEventKind::BeginDrag, {position, position - gesture_.pressPosition});
        return;
    }
    const PointerEvent event{position, position - gesture_.lastPosition};
    gesture_.lastPosition = position;
    send(target(PointerEventKind::Drag), PointerEventKind::Drag, event);
}

void InputSystem::release(Scene& scene, Vec2 position, bool clickAllowed) {
    // Cleared before handlers run; the copy keeps the targets for the events below.
    const Gesture g = std::exchange(gesture_, {});
    const PointerEvent event{position, position - g.lastPosition};
    // "Over the pressed element": the element that would take a click here is the one pressed.
    Entity* clickTarget = g.targets[size_t(PointerEventKind::Click)].get();
    // Settled before the up event, so what its handlers move or hide does not alter this hit test.
    // A drag rules out a click.
    const bool click =
        clickAllowed && !g.dragging && clickTarget != nullptr &&
        pointerHandler(raycastElement(scene, position), PointerEventKind::Click) == clickTarget;

    if (!send(g.targets[size_t(PointerEventKind::Up)], PointerEventKind::Up, event)) return;
    if (g.dragging) {
        send(g.targets[size_t(PointerEventKind::EndDrag)], PointerEventKind::EndDrag, event);
    } else if (click) {
        send(g.targets[size_t(PointerEventKind::Click)], PointerEventKind::Click, event);
    }
}

// Returns false when the dispatcher is gone and the caller must stop. A missing or blocked target
// still returns true, so the events after it are tried.
bool InputSystem::send(EntityRef to, PointerEventKind kind, const PointerEvent& event) {
    auto dispatcherGone = [this] {
        if (system_ && system_->isActiveAndEnabled()) return false;
        gesture_ = {};
        return true;
    };
    if (dispatcherGone()) return false;
    Entity* e = to.get();
    if (e == nullptr) return true;
    // Handlers may add, remove or disable components and entities: hold handles, check each call.
    std::vector<Ref<Component>> handlers(e->components().begin(), e->components().end());
    for (const Ref<Component>& h : handlers) {
        // Both handles are resolved again on each round, since the previous handler may have
        // destroyed the entity or this component.
        e = to.get();
        Component* c = h.get();
        if (e == nullptr || c == nullptr) continue;
        // A handler that hides, removes or blocks the entity keeps its remaining handlers from
        // getting this event.
        if (!e->activeInHierarchy() || goingAway(*e) || underNonInteractableGroup(*e)) return true;
        if (!componentHandles(*c, kind)) continue;
        deliver(*c, kind, event);
        if (dispatcherGone()) return false;
    }
    return true;
}

}  // namespace pimpo
