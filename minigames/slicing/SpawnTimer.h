#pragma once
// SpawnTimer: copies Templates on their own timers (bombs, clocks, flying germs). Each Spawner
// counts its `time` down and, when it runs out, starts over from the configured interval and puts
// a copy of its template (placed by the template's local values) under its parent. An empty
// template list or a missing template or parent makes that one copy do nothing.
#include <vector>

#include "minigames/slicing/Spawner.h"
#include "platform/core/Script.h"

namespace pimpo {

class SpawnTimer : public Script {
public:
    std::vector<Spawner> Spawn;

    static void describe(TypeBuilder<SpawnTimer>& t);

    void start() override;
    void update() override;
};

// A copy of `original` under `parent`, placed by the original's local values; nullptr when either
// is missing. Logs nothing: a thrower with nothing to throw simply throws nothing.
Entity* copyTemplate(Scene& scene, const EntityRef& original, Entity* parent);

}  // namespace pimpo
