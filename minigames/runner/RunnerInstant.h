#pragma once
// RunnerInstant: a trigger on the road. Whenever the car (tag `triggerTag`) reaches it, a new
// stretch is copied from `template` under this entity's parent at anchored position
// `templatePosition` (canvas units); the copy lays itself out (RunnerManager).
#include "platform/core/Math.h"
#include "platform/core/Script.h"

namespace pimpo {

class RunnerInstant : public Script {
public:
    std::string triggerTag;
    EntityRef template_;  // "template": a stretch kept in the scene
    Vec2 templatePosition;

    static void describe(TypeBuilder<RunnerInstant>& t);

    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
