#include "minigames/feeding/FeedingSteps.h"

#include "platform/core/Scene.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/tween/Tweens.h"

namespace pimpo::feedingSteps {

void setAnimation(Entity& eater, const std::string& name) {
    if (auto* s = eater.get<SkeletalAnimation>()) s->setAnimation(0, name, s->loop);
}

void destroyTriggerLater(Entity& eater, float seconds) {
    BoxTrigger* box = eater.get<BoxTrigger>();
    if (box == nullptr) return;
    // A sequence of one interval is the engine's timer in scaled game time that runs whatever
    // the eater's activation does.
    sequence(eater.scene()).appendInterval(seconds).onComplete([ref = Ref<BoxTrigger>(box)] {
        if (BoxTrigger* b = ref.get()) b->scene().destroy(b);
    });
}

}  // namespace pimpo::feedingSteps
