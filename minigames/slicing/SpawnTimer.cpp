/*
 * Runs a list of independent countdowns, each making one copy when it expires. The copying is in
 * copyTemplate, a free function that SliceFruits uses too.
 */
#include "minigames/slicing/SpawnTimer.h"

#include "platform/core/Context.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace pimpo {

void SpawnTimer::describe(TypeBuilder<SpawnTimer>& t) {
    t.name("SpawnTimer").field("Spawn", &SpawnTimer::Spawn);
}

Entity* copyTemplate(Scene& scene, const EntityRef& original, Entity* parent) {
    const Entity* t = original.get();
    if (t == nullptr || parent == nullptr) return nullptr;
    return scene.instantiate(*t, parent);
}

void SpawnTimer::start() {
    // update counts time down in place, so the configured interval has to be saved before the
    // first countdown.
    for (Spawner& s : Spawn) s.fixtime = s.time;
}

void SpawnTimer::update() {
    for (size_t i = 0; i < Spawn.size(); ++i) {
        Spawner& s = Spawn[i];
        s.time -= time().deltaTime;
        if (s.time > 0) continue;
        // Restarting before the template is chosen means an entry with an empty list waits a full
        // interval before it tries again.
        s.time = s.fixtime;
        EntityRef chosen = s.spawnTemplate;
        if (s.random) {
            if (s.spawnTemplates.empty()) continue;
            chosen =
                s.spawnTemplates[size_t(context().random->range(0, int(s.spawnTemplates.size())))];
        }
        Entity* parent = s.thisEntityParent ? &entity() : s.parent.get();
        copyTemplate(scene(), chosen, parent);
    }
}

}  // namespace pimpo
