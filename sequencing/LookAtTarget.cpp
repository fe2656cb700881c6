/*
 * Each frame these Scripts look up their target, compare its position with that of their own
 * entity and overwrite the entity's scale or rotation. No speed or smoothing is kept between
 * frames. `told_` stays set after the first log line, so a target that comes back and is lost
 * again logs nothing more.
 */
#include "sequencing/LookAtTarget.h"

#include <cmath>
#include <string>

#include "platform/core/Entity.h"

namespace pimpo {

namespace {

constexpr float kShadowMinDistance = 1.7f;
constexpr float kShadowDistancePerScale = 11.0f;

}  // namespace

void ShadowScaling::describe(TypeBuilder<ShadowScaling>& t) {
    t.name("ShadowScaling").field("target", &ShadowScaling::target);
}

void EyeFollow::describe(TypeBuilder<EyeFollow>& t) {
    t.name("EyeFollow").field("target", &EyeFollow::target);
}

void FlashLight::describe(TypeBuilder<FlashLight>& t) {
    t.name("FlashLight").field("target", &FlashLight::target);
}

void ShadowScaling::update() {
    Entity* t = target.get();
    if (t == nullptr) {
        if (!told_) debugLog("ShadowScaling on \"" + entity().path() + "\" has no target");
        told_ = true;
        return;
    }
    const Vec3 a = t->worldPosition(), b = entity().worldPosition();
    const float d = std::hypot(a.x - b.x, a.y - b.y);
    const Vec3 s = entity().localScale();
    // At d = 5.5 the y scale is 0.5. At d = 1.7 it jumps from 0 to about 0.155 instead of growing
    // from nothing.
    entity().setLocalScale({s.x, d < kShadowMinDistance ? 0 : d / kShadowDistancePerScale, 0});
}

void EyeFollow::update() {
    Entity* t = target.get();
    if (t == nullptr) {
        if (!told_) debugLog("EyeFollow on \"" + entity().path() + "\" has no target");
        told_ = true;
        return;
    }
    const Vec3 d = t->localPosition() - entity().localPosition();
    // Measured from the x axis: a target straight above gives atan2(1, 0), which is 90 degrees.
    const float angle = std::atan2(d.y, d.x) * 57.29578f;
    entity().setWorldRotation(Quat::fromEuler({0, 0, angle}));
}

void FlashLight::update() {
    Entity* t = target.get();
    if (t == nullptr) {
        if (!told_) debugLog("FlashLight on \"" + entity().path() + "\" has no target");
        told_ = true;
        return;
    }
    const Vec3 d = t->worldPosition() - entity().worldPosition();
    // atan2 of two zeros is 0, which would snap the torch upright.
    if (d.x == 0 && d.y == 0) return;
    // The up axis (0, 1) turned by a about z points at (-sin a, cos a).
    const float angle = std::atan2(-d.x, d.y) * kRadToDeg;
    entity().setWorldRotation(Quat::fromEuler({0, 0, angle}));
}

}  // namespace pimpo
