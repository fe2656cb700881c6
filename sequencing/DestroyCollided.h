#pragma once
// DestroyCollided: when another trigger area tagged `tag` enters its entity's trigger area, removes
// its own entity (`destroyThis`) and/or the other one (`destroyCollidedObject`) `destroyTime`
// seconds (scaled game time) later. Other tags do nothing.
#include <string>

#include "platform/core/Script.h"

namespace pimpo {

class DestroyCollided : public Script {
public:
    std::string tag;
    bool destroyThis = false;
    bool destroyCollidedObject = false;
    float destroyTime = 0;

    static void describe(TypeBuilder<DestroyCollided>& t);

private:
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
