#pragma once
// Microbe: a germ flying under physics (weak gravity (0, -5) world units/s², set globally by every
// germ that starts). It is launched by a force chosen from its start position and pops when the
// catching cursor (tag `mouseTag`) touches it: the pop effect `part` is copied under it and the
// germ is removed 1 s later. Areas tagged `destroyTag` (the screen's borders) remove it silently.
//
// The entity carries a RigidBody, a CircleTrigger and optionally a TransformMove (stopped on the
// catch) and an Image or SpriteRenderer (hidden on the catch). `part` is a Template entity kept
// in the scene (under an inactive holder, so the copies are active).
#include <vector>

#include "minigames/toothbrushing/randomPos.h"
#include "platform/core/Script.h"

namespace pimpo {

class RigidBody;

class Microbe : public Script {
public:
    std::string destroyTag;
    std::string mouseTag;
    EntityRef part;            // the pop effect, copied when caught
    bool randomForce = false;  // launch force from the start position
    bool randomPosition = false;
    std::vector<randomPos> randPos;  // local positions
    Ref<RigidBody> rb;               // internal

    static void describe(TypeBuilder<Microbe>& t);

    void start() override;
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
