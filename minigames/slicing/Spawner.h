#pragma once
// Spawner: one timed copy maker of a SpawnTimer, owned by its `Spawn` list. Templates are entities
// kept in the scene (under an inactive holder, so the copies are active); intervals are seconds of
// scaled game time.
#include <vector>

#include "platform/core/Reflection.h"

namespace pimpo {

struct Spawner {
    bool random = false;  // pick from spawnTemplates instead of spawnTemplate
    EntityRef spawnTemplate;
    std::vector<EntityRef> spawnTemplates;
    float time = 0;  // interval, counted down in place
    EntityRef parent;
    bool thisEntityParent = false;  // copies under the SpawnTimer's own entity
    float fixtime = 0;              // internal: the configured interval

    static void describe(TypeBuilder<Spawner>& t) {
        t.name("Spawner")
            .field("random", &Spawner::random)
            .field("spawnTemplate", &Spawner::spawnTemplate)
            .field("spawnTemplates", &Spawner::spawnTemplates)
            .field("time", &Spawner::time)
            .field("parent", &Spawner::parent)
            .field("thisEntityParent", &Spawner::thisEntityParent)
            .internal("fixtime", &Spawner::fixtime);
    }
};

}  // namespace pimpo
