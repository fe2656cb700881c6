/*
 * Flies arriving pieces into their slots and scrolls the tray once enough have arrived. A trigger
 * contact or a tap leads to arrive, which closes the tray through `can`, remembers the record in
 * `index` and starts the tweens; their end calls Complete, which reopens the tray and reparents
 * the piece. update watches countChecker separately, starts the single reveal and switches the
 * touches of the later pieces. Since `index` holds one record only, `can` has to stay false for
 * the whole flight.
 */
#include "dragdrop/ToScrollBar.h"

#include "platform/core/Scene.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kRevealDelay = 1.3f;  // seconds from the count being reached to the scroll

// The local Euler angles that give `piece` the world rotation `world` under its current parent.
Vec3 localEulerFor(const Entity& piece, Quat world) {
    const Entity* parent = piece.parent();
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. With a parent turned 90 degrees about z and a goal of 120, the local angle is 30.
    const Quat local = parent ? parent->worldRotation().inverse() * world : world;
    return local.toEuler();
}

}  // namespace

void ToScrollBar::describe(TypeBuilder<ToScrollBar>& t) {
    t.name("ToScrollBar")
        .field("duration", &ToScrollBar::duration)
        .atLeast(0)
        .field("scroll", &ToScrollBar::scroll)
        .field("count", &ToScrollBar::count)
        .internal("countChecker", &ToScrollBar::countChecker)
        .field("objects", &ToScrollBar::objects)
        .internal("index", &ToScrollBar::index)
        .internal("once", &ToScrollBar::once)
        .internal("can", &ToScrollBar::can)
        .operation("MoveToScrollBar", &ToScrollBar::MoveToScrollBar)
        .operation("Complete", &ToScrollBar::Complete);
}

void ToScrollBar::onTriggerEnter(const ContactEvent& contact) {
    arrive(contact.other);
}

void ToScrollBar::MoveToScrollBar() {
    arrive(selectedElement(scene()).get());
}

void ToScrollBar::arrive(Entity* arriving) {
    if (!can || arriving == nullptr) return;
    // Closed and counted before the search; both are taken back at the end if the search finds
    // nothing to fly.
    can = false;
    ++countChecker;
    bool piece = false;
    bool flying = false;
    for (size_t i = 0; i < objects.size(); ++i) {
        const TTRGKO& record = objects[i];
        UiRect* rect = record.Object.get();
        if (rect == nullptr || &rect->entity() != arriving) continue;
        piece = true;
        index = int(i);
        // The piece must not touch the tray again or be tapped while it flies, and nothing here
        // enables these again after landing.
        if (auto* area = arriving->get<BoxTrigger>()) area->setEnabled(false);
        if (auto* input = arriving->get<PointerInput>()) input->setEnabled(false);
        const UiRect* slot = record.Shadow.get();
        if (slot == nullptr) continue;  // counted, but it has nowhere to go
        flying = true;
        const Entity& goal = slot->entity();
        // The four tweens run together. The piece still has its old parent during the flight, so
        // the rotation is worked out for that parent, not for the slot.
        sequence(scene())
            .append(move(arriving, goal.worldPosition(), duration))
            .join(rotate(arriving, localEulerFor(*arriving, goal.worldRotation()), duration,
                         RotateMode::Fast))
            .join(sizeTo(rect, slot->sizeDelta, duration))
            .join(scaleTo(arriving, goal.localScale(), duration))
            .onComplete([self = Ref<ToScrollBar>(this)] {
                // The callback holds a Ref instead of a bare pointer, since the tray may be
                // destroyed before the flight ends.
                if (self) self->Complete();
            });
    }
    // Only a landing reopens the tray, so without a flight it must reopen here. An arrival that
    // is no piece does not count either.
    if (!flying) can = true;
    if (!piece) --countChecker;
}

void ToScrollBar::Complete() {
    // Done before the checks below, so a piece or slot that vanished in flight cannot leave the
    // tray closed.
    can = true;
    if (index < 0 || size_t(index) >= objects.size()) return;
    const TTRGKO& record = objects[size_t(index)];
    UiRect* piece = record.Object.get();
    const UiRect* slot = record.Shadow.get();
    if (piece == nullptr || slot == nullptr) return;
    // Keeps the world placement while changing the parent; the next line then removes what offset
    // from the slot remains.
    piece->entity().setParent(&slot->entity(), true);
    piece->setAnchoredPosition({0, 0});
}

void ToScrollBar::update() {
    UiRect* content = scroll.get();
    if (content == nullptr) return;
    const Entity& slots = content->entity();
    // `once` is cleared even if the spacing cannot be measured, so there is no second attempt. A
    // count of 0 starts the reveal on the first update that has a content.
    if (countChecker == count && once) {
        once = false;
        const UiRect* first = slots.child(0) ? slots.child(0)->get<UiRect>() : nullptr;
        const UiRect* second = slots.child(1) ? slots.child(1)->get<UiRect>() : nullptr;
        if (first != nullptr && second != nullptr) {
            // The first two slots stand for the spacing of all. With slots at x 100 and 220, 7
            // children and a count of 4, the content moves left by 120 * 3 = 360.
            const float spacing = second->anchoredPosition().x - first->anchoredPosition().x;
            // In 64 bits: a configured count near the int limits must not overflow.
            const long long hidden = (long long)slots.childCount() - count;
            const Vec2 at = content->anchoredPosition();
            sequence(scene())
                .appendInterval(kRevealDelay)
                .append(
                    moveAnchored(content, {at.x - spacing * float(hidden), at.y}, duration * 0.5f));
        }
    }
    // Repeated every frame, so it also covers slots added later. The pieces of these slots become
    // touchable in the same update that clears `once`, before the scroll has begun. A negative
    // count is treated as 0.
    for (int i = count < 0 ? 0 : count; i < slots.childCount(); ++i) {
        const Entity* slot = slots.child(i);
        for (const TTRGKO& record : objects) {
            const UiRect* shadow = record.Shadow.get();
            if (shadow == nullptr || &shadow->entity() != slot) continue;
            const UiRect* piece = record.Object.get();
            if (Image* image = piece ? piece->entity().get<Image>() : nullptr)
                image->raycastTarget = !once;
        }
    }
}

}  // namespace pimpo
