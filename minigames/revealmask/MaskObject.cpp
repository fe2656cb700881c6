/*
 * Glides a search tool after the pointer and times how long it dwells on a hidden thing. A trigger
 * contact stores the thing in rm and sets start_; update then counts time down and calls found,
 * which gives the rewards, removes the thing and restores the countdown. The start method must
 * save the configured time before the first countdown, because time itself is used up.
 */
#include "minigames/revealmask/MaskObject.h"

#include <algorithm>

#include "dragdrop/CheckScrollBar.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"

namespace pimpo {

void MaskObject::describe(TypeBuilder<MaskObject>& t) {
    t.name("MaskObject")
        .field("tag", &MaskObject::tag)
        .field("time", &MaskObject::time)
        .field("part", &MaskObject::part)
        .field("indentY", &MaskObject::indentY)
        .internal("fixtime", &MaskObject::fixtime)
        .internal("clickedPosition", &MaskObject::clickedPosition)
        .field("events", &MaskObject::events)
        .field("scrollBarShadow", &MaskObject::scrollBarShadow)
        .field("ccsb", &MaskObject::ccsb)
        .field("mask", &MaskObject::mask)
        .internal("index", &MaskObject::index)
        .field("bar", &MaskObject::bar)
        .internal("start", &MaskObject::start_)
        .internal("rm", &MaskObject::rm);
}

void MaskObject::start() {
    fixtime = time;
}

void MaskObject::update() {
    const InputState* in = context().input;
    if (in != nullptr) {
        if (const Camera* camera = mainCamera(scene())) {
            // The target is refreshed even when nothing is pressed, but the tool moves only while
            // the pointer is held.
            clickedPosition = camera->screenToWorld(in->pointerPosition);
            clickedPosition.y += indentY;
        }
        if (in->pointerHeld) {
            // A frame of 0.02 s covers 0.2 of the remaining way. The cap matters from 0.1 s
            // upward, where a larger factor would carry the tool past its target.
            const float k = std::min(1.0f, kFollowRate * Script::time().deltaTime);
            const Vec3 p = entity().worldPosition();
            entity().setWorldPosition(
                {p.x + (clickedPosition.x - p.x) * k, p.y + (clickedPosition.y - p.y) * k, 0});
        }
    }
    if (!start_) return;
    time -= Script::time().deltaTime;
    if (time > 0) return;
    found();
}

void MaskObject::found() {
    // Clearing the flag first ends the timing, so update does not call found again until another
    // contact sets it.
    start_ = false;
    // This may be null if the thing was destroyed during the dwell; the sparkle, events and bar
    // still run, and the tray search finds no match.
    Entity* thing = rm.get();
    if (ParticleSystem* p = part.get()) {
        if (thing) p->entity().setWorldPosition(thing->worldPosition());
        p->play();
    }
    events.invoke();
    if (Image* b = bar.get()) b->fillAmount = std::min(1.0f, b->fillAmount + kBarStep);
    for (const maskScrollBar& record : mask) {
        // Records are matched to the thing by name, and the first match with a tray item wins.
        // With scrollBarShadow off every record is skipped.
        const Entity* obj = record.obj.get();
        if (!scrollBarShadow || obj == nullptr || thing == nullptr || obj->name() != thing->name())
            continue;
        const Entity* item = record.objInScrollbar.get();
        if (item == nullptr) continue;
        index = item->siblingIndex();
        if (CheckScrollBar* tray = ccsb.get()) tray->ScrollBarMove(index);
        break;
    }
    // Removal comes after the sparkle and the tray search, which need the thing's position and
    // name.
    if (thing) scene().destroy(thing);
    if (Entity* effect = entity().child(0)) effect->setActive(false);
    time = fixtime;
}

void MaskObject::onTriggerEnter(const ContactEvent& e) {
    if (e.other == nullptr || e.otherTag != tag) return;
    rm = EntityRef(e.other);
    if (Entity* effect = entity().child(0)) {
        effect->setActive(true);
        if (ClipPlayer* clip = effect->get<ClipPlayer>()) clip->play();
    }
    start_ = true;
}

void MaskObject::onTriggerExit(const ContactEvent& e) {
    if (e.otherTag != tag) return;
    if (Entity* effect = entity().child(0)) effect->setActive(false);
    time = fixtime;
}

}  // namespace pimpo
