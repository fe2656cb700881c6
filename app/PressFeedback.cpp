#include "app/PressFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace pimpo {

namespace {

bool sameScale(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.z - b.z) < 1e-4f;
}

}  // namespace

void PressFeedback::describe(TypeBuilder<PressFeedback>& t) {
    t.name("PressFeedback")
        .field("scale", &PressFeedback::scale)
        .field("darken", &PressFeedback::darken)
        .field("duration", &PressFeedback::duration)
        .internal("held", &PressFeedback::held_);
}

Vec3 PressFeedback::localFor(Vec3 world) const {
    const Entity& e = entity();
    const Vec3 now = e.lossyScale(), local = e.localScale();
    auto axis = [](float l, float w, float n) { return n == 0 ? l : l * w / n; };
    return {axis(local.x, world.x, now.x), axis(local.y, world.y, now.y), local.z};
}

void PressFeedback::onPointerDown(const PointerEvent&) {
    if (held_) return;
    held_ = true;
    Entity& e = entity();
    // Pressed again on the way back: the rest size stays that of the first press.
    const bool returning = restorePending_ || back_.active();
    restorePending_ = false;
    back_.kill();
    if (!returning) restWorld_ = e.lossyScale();
    parentAtPress_ = EntityRef(e.parent());
    heldWorld_ = {restWorld_.x * scale, restWorld_.y * scale, restWorld_.z};
    scaleOurs_ = scale != 1;
    if (scaleOurs_) grow_ = scaleTo(&e, localFor(heldWorld_), duration);
    if (Image* image = e.get<Image>(); image && darken > 0) {
        if (!untint_.active()) restColor_ = image->color;
        untint_.kill();
        const float k = 1 - std::clamp(darken, 0.0f, 1.0f);
        tint_ =
            colorTo(image, {restColor_.r * k, restColor_.g * k, restColor_.b * k, image->color.a},
                    duration);
    }
}

void PressFeedback::onPointerUp(const PointerEvent&) {
    release();
}

void PressFeedback::update() {
    Entity& e = entity();
    if (restorePending_) {
        restorePending_ = false;
        if (sameScale(e.lossyScale(), releasedWorld_))
            back_ = scaleTo(&e, localFor(restWorld_), duration);
    }
    if (!held_) return;
    // Re-parented while growing (a tray piece carried out): the tween's local target means
    // something else under the new parent, so the growth is finished at once in its terms.
    if (scaleOurs_ && e.parent() != parentAtPress_.get()) {
        parentAtPress_ = EntityRef(e.parent());
        if (grow_.active()) {
            grow_.kill();
            e.setLocalScale(localFor(heldWorld_));
        }
    }
    // A gesture can end without a release reaching us (the pointer input switched off meanwhile).
    const InputState* in = context().input;
    if (in == nullptr || !in->pointerHeld) release();
}

void PressFeedback::release() {
    if (!held_) return;
    held_ = false;
    Entity& e = entity();
    if (scaleOurs_) {
        grow_.kill();
        releasedWorld_ = e.lossyScale();
        restorePending_ = true;
    }
    scaleOurs_ = false;
    if (Image* image = e.get<Image>(); image && darken > 0) {
        tint_.kill();
        untint_ =
            colorTo(image, {restColor_.r, restColor_.g, restColor_.b, image->color.a}, duration);
    }
}

}  // namespace pimpo
