/*
 * Turns contacts, calls by name and child counts into playback of one step list, and lets the same
 * element be dragged by a pointer. A request marks an entry through Play or playOnStart; update
 * settles mainIndex and has a temporary StepExecutor start a step whenever check allows it. The
 * executor works on this object's own step state, which the entries share, so one list plays at a
 * time. Complete ends the run: it clears the requests, gives input back and shows or hides the
 * entry's objects.
 */
#include "sequencing/AnimationPro.h"

#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/PointerPlacement.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr StepPolicy kPolicy{
    .fade = FadeTarget::GroupWithImage,
    .absoluteMoveAfterJump = false,
};

constexpr float kDragIndent = 100;   // canvas units between the finger and the element
constexpr float kSpringBack = 0.1f;  // seconds of the way home after a drop

void setAllActive(const std::vector<EntityRef>& list, bool active) {
    for (const EntityRef& e : list) {
        if (Entity* target = e.get()) target->setActive(active);
    }
}

}  // namespace

// Inherited members need their type spelled out: their pointers have the base's member type, and
// with an explicit type they can convert to this class's.
void AnimationPro::describe(TypeBuilder<AnimationPro>& t) {
    t.name("AnimationPro")
        .field("defaultInitialPos", &AnimationPro::defaultInitialPos)
        .field("initialpos", &AnimationPro::initialpos)
        .field("draggable", &AnimationPro::draggable)
        .field("Canvas_Drag", &AnimationPro::Canvas_Drag)
        .field("useDragParent", &AnimationPro::useDragParent)
        .field("dragParent", &AnimationPro::dragParent)
        .field("someAnimation", &AnimationPro::someAnimation)
        .internal<Ref<UiRect>>("rect", &AnimationPro::rect)
        .internal("defaultParent", &AnimationPro::defaultParent)
        .internal("drag_check", &AnimationPro::drag_check)
        .internal<bool>("checkFrameSecond", &AnimationPro::checkFrameSecond)
        .internal<bool>("check", &AnimationPro::check)
        .internal<bool>("once", &AnimationPro::once)
        .internal<int>("x", &AnimationPro::x)
        .internal<int>("index", &AnimationPro::index)
        .internal<float>("frameTime", &AnimationPro::frameTime)
        .internal("mainIndex", &AnimationPro::mainIndex)
        .internal("coll", &AnimationPro::coll)
        .internal<Ref<PointerEventSystem>>("Event", &AnimationPro::Event)
        .operation("CallByName", &AnimationPro::CallByName)
        .operation("PointerDown", &AnimationPro::PointerDown)
        .operation("Drag", &AnimationPro::Drag)
        .operation("Drop", &AnimationPro::Drop)
        .operation("Complete", &AnimationPro::Complete)
        .operation("frameWait", &AnimationPro::frameWait)
        .operation("Skeletal", &AnimationPro::Skeletal);
}

// The default index 0 is already out of range for an empty list, so callers must expect null. The
// type is qualified because the member of the same name hides it inside the class.
pimpo::someAnimation* AnimationPro::selected() {
    if (mainIndex < 0 || size_t(mainIndex) >= someAnimation.size()) return nullptr;
    return &someAnimation[size_t(mainIndex)];
}

void AnimationPro::switchInput(bool enabled) {
    if (auto* area = entity().get<BoxTrigger>()) area->setEnabled(enabled);
    if (auto* input = entity().get<PointerInput>()) input->setEnabled(enabled);
}

void AnimationPro::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
    if (defaultInitialPos && rect) initialpos = rect->anchoredPosition();
    Event = Ref<PointerEventSystem>(findPointerEventSystem(scene()));
    defaultParent = EntityRef(entity().parent());
}

void AnimationPro::update() {
    // A start request wins, the first one in the list; among the child-count entries whose count
    // holds, the last one wins.
    for (size_t i = 0; i < someAnimation.size(); ++i) {
        pimpo::someAnimation& entry = someAnimation[i];
        // With entries 0 and 2 both requested, 0 is selected in each frame for as long as its
        // request stands.
        if (entry.playOnStart) {
            mainIndex = int(i);
            break;
        }
        if (!entry.childCount) continue;
        const Entity* container = entry.countObj.get();
        if (container == nullptr || container->childCount() != entry.ifChildCount) continue;
        if (!entry.activeAfterAnim) setAllActive(entry.objectToActive, true);
        // The count may select an entry only when a new step could start; changing mainIndex at
        // another time would send Complete to a different list.
        if (!entry.al.empty() && check) {
            mainIndex = int(i);
            entry.Play = true;
        }
    }
    pimpo::someAnimation* entry = selected();
    if (entry == nullptr) return;
    // Frame stepping goes on whether or not the entry still has a request, so it comes before the
    // test of Play.
    if (checkFrameSecond) StepExecutor(kPolicy, *this, *this, entry->al).frameStep();
    if (!entry->Play && !entry->playOnStart) return;
    if (check) StepExecutor(kPolicy, *this, *this, entry->al).startStep();
}

// The contact is recorded in coll even when no entry matches. The first triggered entry whose name
// equals the tag is selected, and the loop's own condition ends the search there. The advanced
// options come last because they act on coll, which anotherObject may replace.
void AnimationPro::onTriggerEnter(const ContactEvent& contact) {
    coll = EntityRef(contact.other);
    pimpo::someAnimation* entry = nullptr;
    for (size_t i = 0; i < someAnimation.size() && entry == nullptr; ++i) {
        if (someAnimation[i].trigger && someAnimation[i].name == contact.otherTag) {
            mainIndex = int(i);
            entry = &someAnimation[i];
        }
    }
    if (entry == nullptr) return;
    entry->Play = true;
    // Nothing else touches, drags or drops the object until the entry ends.
    switchInput(false);
    drag_check = false;
    if (entry->newInitialPos) initialpos = entry->newInitial;
    if (!entry->advanced) return;
    if (entry->anotherObject) coll = entry->anotherEntity;
    Entity* other = coll.get();
    if (other == nullptr) return;
    if (entry->destroyCollidedObj) scene().destroy(other, entry->destroyTime);
    if (entry->offCollidedObj) other->setActive(false);
    if (entry->offCollidedBoxCollider) {
        if (auto* area = other->get<BoxTrigger>()) area->setEnabled(false);
    }
}

// Triggered entries that share the name are all marked, and update then plays the first marked one
// in list order. Nothing starts inside this call.
void AnimationPro::CallByName(std::string indexName) {
    for (pimpo::someAnimation& entry : someAnimation) {
        if (entry.trigger && entry.name == indexName) entry.playOnStart = true;
    }
}

void AnimationPro::PointerDown() {
    drag_check = true;
}

void AnimationPro::Drag() {
    // A contact clears drag_check, so the rest of that gesture no longer moves the element;
    // another PointerDown is needed.
    if (!drag_check) return;
    const Canvas* canvas = Canvas_Drag.get();
    const InputState* input = context().input;
    if (canvas == nullptr || input == nullptr) return;
    entity().setWorldPosition(pointerPlacement(*canvas, input->pointerPosition, kDragIndent));
    if (useDragParent) {
        if (Entity* parent = dragParent.get()) entity().setParent(parent, true);
    }
    // Comes after the reparenting because sibling order counts only within the current parent.
    entity().setAsLastSibling();  // drawn on top
}

void AnimationPro::Drop() {
    moveAnchored(rect, initialpos, kSpringBack);
    if (useDragParent) {
        if (Entity* parent = defaultParent.get()) entity().setParent(parent, true);
    }
}

void AnimationPro::Complete() {
    pimpo::someAnimation* entry = selected();
    // complete() returns true once the list has ended; up to then nothing below may run.
    if (entry == nullptr || !StepExecutor(kPolicy, *this, *this, entry->al).complete()) return;
    entry->isEnd = true;
    entry->Play = false;
    entry->playOnStart = false;
    switchInput(true);
    // An entity in both lists ends up hidden, as the second pass overrides the first. With
    // activeAfterAnim, objectToActive is applied at the very end and wins over both.
    setAllActive(entry->objectsToActive, true);
    setAllActive(entry->objectsToDeactive, false);
    // Removal waits for the end of the frame, so the rest still runs.
    if (entry->destroyOnComplete || entry->destroyOnCompleteCount) scene().destroy(&entity());
    // Only triggered entries rewind the shared step state here. The loop request has to follow the
    // clearing of playOnStart above, or it would be lost.
    if (entry->trigger) {
        once = true;
        x = 0;
        index = 0;
        checkFrameSecond = false;
        check = true;
        if (entry->loop) entry->playOnStart = true;
    }
    if (entry->activeAfterAnim) setAllActive(entry->objectToActive, true);
}

void AnimationPro::frameWait() {
    checkFrameSecond = true;
}

void AnimationPro::Skeletal() {
    if (pimpo::someAnimation* entry = selected())
        StepExecutor(kPolicy, *this, *this, entry->al).skeletal();
}

}  // namespace pimpo
