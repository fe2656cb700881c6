#include "hints/Hint.h"

#include "hints/HintArrow.h"
#include "hints/HintTweens.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kFingerFade = 0.5f;        // fade in and out of the drag hint's finger
constexpr float kCopyFade = 0.3f;          // fade out of the piece's copy
constexpr float kTapFade = 0.5f;           // fade in and out of the tap hint's finger
constexpr float kPlacedDistance = 15;      // canvas units: a piece this close is in place
constexpr float kCopyLingerByNull = 0.3f;  // the copy goes this long after `duration`
constexpr float kCopyLingerByPosition = 0.5f;

Vec2 parentAnchored(const UiRect& rect) {
    const Entity* parent = rect.entity().parent();
    const UiRect* pr = parent ? parent->get<UiRect>() : nullptr;
    return pr ? pr->anchoredPosition() : Vec2{};
}

// Where a record's piece and target stand in the frame the drag hint animates in. Only for a
// record that applies.
Vec2 piecePosition(const Help& record) {
    const UiRect& from = *record.from.get();
    return from.anchoredPosition() + (record.parentPos ? parentAnchored(from) : Vec2{});
}
Vec2 targetPosition(const Help& record) {
    const UiRect& to = *record.to.get();
    return to.anchoredPosition() + parentAnchored(to);
}

// A record applies while its piece and target exist and the piece is active. A piece whose
// removal is pending goes at the end of this frame: a hint at it would point at nothing.
bool applies(const Help& record) {
    const UiRect* from = record.from.get();
    return from && record.to.get() && from->entity().activeInHierarchy() &&
           !from->entity().removalPending();
}

// The copy of a piece keeps only its picture: left out on its own entity, its Scripts, trigger
// areas and pointer-input switch never run. Its children keep everything but hints: a piece that
// holds this hint (an ancestor named as `from`) would otherwise copy itself again from its copy.
Entity* copyPicture(Scene& scene, const Entity& piece) {
    return scene.instantiate(piece, piece.parent(), [&piece](const Component& c) {
        if (dynamic_cast<const Hint*>(&c) != nullptr || dynamic_cast<const HintArrow*>(&c) != nullptr)
            return false;
        if (&c.entity() != &piece) return true;
        return dynamic_cast<const Image*>(&c) != nullptr ||
               dynamic_cast<const UiRect*>(&c) != nullptr;
    });
}

}  // namespace

void Hint::describe(TypeBuilder<Hint>& t) {
    t.name("Hint")
        .field("duration", &Hint::duration)
        .atLeast(0)
        .field("time", &Hint::time)
        .atLeast(0)
        .field("checkByNull", &Hint::checkByNull)
        .field("checkByPosition", &Hint::checkByPosition)
        .field("useFinger", &Hint::useFinger)
        .field("usePointer", &Hint::usePointer)
        .field("finger", &Hint::finger)
        .field("fingerPointer", &Hint::fingerPointer)
        .field("clr", &Hint::clr)
        .field("help", &Hint::help)
        .field("helpPointer", &Hint::helpPointer)
        .internal("fixtimer", &Hint::fixtimer)
        .internal("check", &Hint::check)
        .internal("seq", &Hint::seq)
        .operation("PauseTimer", &Hint::PauseTimer)
        .operation("OffHint", &Hint::OffHint)
        .operation("ThisEntityNullPublic", &Hint::ThisEntityNullPublic)
        .operation("thisEntityNull", &Hint::thisEntityNull)
        .operation("Help", &Hint::Help)
        .operation("HelpPointer", &Hint::HelpPointer);
}

void Hint::start() {
    fixtimer = time;
}

void Hint::update() {
    time -= scene().time().deltaTime;
    if (time > 0) return;
    time = fixtimer;
    if (usePointer)
        HelpPointer();
    else
        Help();
}

void Hint::PauseTimer() {
    time = fixtimer;
}

void Hint::OffHint() {
    seq.complete();
}

void Hint::ThisEntityNullPublic(EntityRef thisObject) {
    const Entity* target = thisObject.get();
    if (target == nullptr) return;
    for (pimpo::Help& record : help) {
        if (record.from.targetEntity() == target) {
            record.from.reset();
            return;
        }
    }
}

void Hint::thisEntityNull() {
    const Entity* pressed = selectedElement(scene()).get();
    if (pressed == nullptr) return;
    for (pimpo::HelpPointer& record : helpPointer) {
        if (record.obj.targetEntity() == pressed) {
            record.obj.reset();
            return;
        }
    }
}

void Hint::Help() {
    if (!entity().activeInHierarchy() || !check) return;
    time = fixtimer;
    // With both rules the by-null rule decides, so the by-position rule only acts alone.
    for (const pimpo::Help& record : help) {
        if (!applies(record)) continue;
        if (checkByNull) {
            check = false;
            return show(record, Rule::ByNull);
        }
        if (!checkByPosition) continue;
        check = false;
        const float distance = (piecePosition(record) - targetPosition(record)).length();
        if (distance > kPlacedDistance) return show(record, Rule::ByPosition);
    }
}

void Hint::show(const pimpo::Help& record, Rule rule) {
    const Vec2 end = targetPosition(record) + record.endDistance;
    if (useFinger)
        showFinger(record, piecePosition(record), end);
    else
        showCopy(record, end, rule);
}

void Hint::showFinger(const pimpo::Help& record, Vec2 piece, Vec2 end) {
    if (UiRect* rect = finger.get()) rect->setAnchoredPosition(piece + record.startDistance);
    const Ref<Image> image(imageOf(finger));
    seq = sequence(scene());
    appendTimed(seq, fade(image, 1, kFingerFade), kFingerFade);
    if (record.Default) appendTimed(seq, moveAnchored(finger, end, duration), duration);
    if (record.Jump)
        appendTimed(seq, jumpAnchored(finger, end, record.power, 1, duration), duration);
    appendTimed(seq, fade(image, 0, kFingerFade), kFingerFade);
    finishWhenDone(seq);
}

void Hint::showCopy(const pimpo::Help& record, Vec2 end, Rule rule) {
    Entity* copy = copyPicture(scene(), record.from->entity());
    if (copy == nullptr) {
        check = true;
        return;
    }
    const Ref<UiRect> rect(copy->get<UiRect>());
    Image* picture = copy->get<Image>();
    if (picture) {
        picture->color = clr.toColor();
        if (rule == Rule::ByPosition) picture->raycastTarget = false;
    }
    const Ref<Image> image(picture);
    seq = sequence(scene());
    if (record.Default) appendTimed(seq, moveAnchored(rect, end, duration), duration);
    if (record.Jump) appendTimed(seq, jumpAnchored(rect, end, record.power, 1, duration), duration);
    appendTimed(seq, fade(image, 0, kCopyFade), kCopyFade);
    finishWhenDone(seq);
    const float linger = rule == Rule::ByNull ? kCopyLingerByNull : kCopyLingerByPosition;
    scene().destroy(copy, duration + linger);
}

void Hint::HelpPointer() {
    if (!check) return;
    check = false;
    time = fixtimer;
    if (!checkByNull) return;
    for (const pimpo::HelpPointer& record : helpPointer) {
        const UiRect* obj = record.obj.get();
        if (obj == nullptr) continue;
        if (UiRect* rect = fingerPointer.get())
            rect->entity().setParent(obj->entity().parent(), true);
        seq = tapSequence(scene(), fingerPointer, obj->anchoredPosition() + record.startDistance,
                          record.indent, duration, kTapFade);
        return finishWhenDone(seq);
    }
}

void Hint::finishWhenDone(TweenSequence& s) {
    s.onComplete([self = Ref<Hint>(this)] {
        if (Hint* h = self.get()) h->check = true;
    });
}

}  // namespace pimpo
