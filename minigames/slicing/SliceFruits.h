#pragma once
// SliceFruits: the thrower. Every `spawnTime` seconds it copies a random Template of `fruits`
// under its own entity, at a random x between -1300 and 1300 of its own space (the Template's y
// kept). The copies launch themselves (FruitForce). `offThisScript` stops the throwing.
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class SliceFruits : public Script {
public:
    std::vector<EntityRef> fruits;  // Template entities kept in the scene
    float spawnTime = 0;            // interval, counted down in place
    float fixSpawn = 0;             // internal: the configured interval

    void Instant();
    void offThisScript();

    static void describe(TypeBuilder<SliceFruits>& t);

    void start() override;
    void update() override;
};

}  // namespace pimpo
