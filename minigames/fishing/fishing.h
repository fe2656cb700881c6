#pragma once
// fishing: the spawner of the fishing game. Every `spawnTime` seconds (the first after one
// interval) it sends a copy of a random swimmer (fish or rubbish, each with a TransformMove) from
// a random side, at a random height between -867 and -328 and a random speed between `minSpeed`
// and `maxSpeed`, as a child of its own entity. A swimmer from the right is not turned and swims
// left; one from the left is turned 180 degrees about the vertical axis and swims right.
//
// Positions are the spawner's local units (world units for a spawner at the origin); speeds
// units per second; seconds of scaled game time.
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class fishing : public Script {
public:
    std::vector<EntityRef> spawnObjects;  // the swimmers, copied like Templates
    float spawnTime = 0;                  // interval; counted down in place
    float minSpeed = 0;
    float maxSpeed = 0;
    float fixSpawn = 0;                        // internal: the configured interval
    std::vector<float> position{2300, -2300};  // internal: the spawn x of the right and left side

    void Instant();

    static void describe(TypeBuilder<fishing>& t);

    void start() override;
    void update() override;
};

}  // namespace pimpo
