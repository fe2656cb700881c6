/*
 * Throws copies of random templates at a steady interval. start saves the configured interval,
 * update counts spawnTime down and restores it, and Instant makes one copy; called directly,
 * Instant leaves the countdown untouched.
 */
#include "minigames/slicing/SliceFruits.h"

#include "minigames/slicing/SpawnTimer.h"
#include "platform/core/Context.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace pimpo {

void SliceFruits::describe(TypeBuilder<SliceFruits>& t) {
    t.name("SliceFruits")
        .field("fruits", &SliceFruits::fruits)
        .field("spawnTime", &SliceFruits::spawnTime)
        .internal("fixSpawn", &SliceFruits::fixSpawn)
        .operation("Instant", &SliceFruits::Instant)
        .operation("offThisScript", &SliceFruits::offThisScript);
}

void SliceFruits::start() {
    fixSpawn = spawnTime;
}

void SliceFruits::update() {
    spawnTime -= time().deltaTime;
    if (spawnTime > 0) return;
    // The full interval is restored and the overshoot dropped: with an interval of 2, a countdown
    // that reached -0.1 restarts at 2, not 1.9.
    spawnTime = fixSpawn;
    Instant();
}

void SliceFruits::Instant() {
    if (fruits.empty()) return;
    Random& random = *context().random;
    const EntityRef& chosen = fruits[size_t(random.range(0, int(fruits.size())))];
    Entity* t = chosen.get();
    if (t == nullptr) return;
    const Vec3 p = t->localPosition();
    // The template itself is moved before copying, because the copy takes its place from the
    // template's local position.
    t->setLocalPosition({random.range(-1300.0f, 1300.0f), p.y, 0});
    copyTemplate(scene(), chosen, &entity());
}

void SliceFruits::offThisScript() {
    setEnabled(false);
}

}  // namespace pimpo
