#pragma once
// FruitForce: on every thrown object of the slicing game. When it starts it sets the weak gravity
// (0, -5) world units/s² for everyone, may move to one of `randPos`, and is launched by a force
// (straight up (0, 600), or random). When its Sliceable is cut, the pieces are pushed down with a
// little spin and, for a fruit, tagged `newTag` so the basket takes them; a cut bomb shows its
// explosion `part` (a Template entity). Areas tagged `destroyTag` remove it.
#include <vector>

#include "minigames/toothbrushing/randomPos.h"
#include "platform/core/Script.h"

namespace pimpo {

class RigidBody;
struct SliceResult;

class FruitForce : public Script {
public:
    std::string destroyTag;
    std::string newTag;
    bool isAClock = false;
    bool isABomb = false;
    EntityRef part;  // explosion of a bomb
    bool randomForce = false;
    bool randomPosition = false;
    std::vector<randomPos> randPos;
    Ref<RigidBody> rb;  // internal

    // The reaction to a cut; registered with the entity's Sliceable. The operation of the same
    // name (no argument) replays it on that Sliceable's last result.
    void SliceEvent(const SliceResult& slice);

    static void describe(TypeBuilder<FruitForce>& t);

    void start() override;
    void onTriggerEnter(const ContactEvent& contact) override;

private:
    void sliceEventFromLast();
};

}  // namespace pimpo
