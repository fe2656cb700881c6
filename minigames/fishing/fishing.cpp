/*
 * Counts an interval down each frame and, when it runs out, sets up a randomly picked source
 * entity and copies it under the spawner. The source itself is changed before the copy is made, so
 * the copy starts with the chosen position, turn and speed.
 */
#include "minigames/fishing/fishing.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "sequencing/TransformMove.h"

namespace pimpo {

namespace {
constexpr float kLowest = -867, kHighest = -328;
}  // namespace

void fishing::describe(TypeBuilder<fishing>& t) {
    t.name("fishing")
        .field("spawnObjects", &fishing::spawnObjects)
        .field("spawnTime", &fishing::spawnTime)
        .field("minSpeed", &fishing::minSpeed)
        .field("maxSpeed", &fishing::maxSpeed)
        .internal("fixSpawn", &fishing::fixSpawn)
        .internal("position", &fishing::position)
        .operation("Instant", &fishing::Instant);
}

void fishing::start() {
    // spawnTime is counted down in place, so the configured interval is kept here for each
    // restart.
    fixSpawn = spawnTime;
}

void fishing::update() {
    spawnTime -= time().deltaTime;
    if (spawnTime <= 0) {
        spawnTime = fixSpawn;
        Instant();
    }
}

void fishing::Instant() {
    Random* random = context().random;
    if (random == nullptr || spawnObjects.empty() || position.empty()) return;
    Entity* swimmer = spawnObjects[size_t(random->range(0, int(spawnObjects.size())))].get();
    const float x = position[size_t(random->range(0, int(position.size())))];
    const float y = random->range(kLowest, kHighest);
    if (swimmer == nullptr) return;
    swimmer->setLocalPosition({x, y, 0});
    const Quat q = swimmer->localRotation();
    swimmer->setLocalEuler({q.x, x > 0 ? 0.0f : 180.0f, q.y});
    // Speeds of 100 and 300 give an x between -300 and -100. Ordering the bounds keeps the range
    // valid even when minSpeed is the larger.
    if (auto* mover = swimmer->get<TransformMove>()) {
        // Between the two negated bounds: the mover goes along the swimmer's own axes.
        mover->vector.x =
            random->range(std::min(-minSpeed, -maxSpeed), std::max(-minSpeed, -maxSpeed));
    }
    scene().instantiate(*swimmer, &entity());
}

}  // namespace pimpo
