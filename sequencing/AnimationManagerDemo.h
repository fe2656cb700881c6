#pragma once
// AnimationManagerDemo: the sequence player. Plays its `all` steps one after another while `Play`
// is set; clearing `Play` pauses the list at the next step boundary. Other Scripts set `Play`
// directly, scenes through CallPlayTrue. At the end of the list it shows `objectsToActive`,
// rewinds with `infinityPlay` (waiting for `Play` again) and can destroy its own entity.
#include <vector>

#include "platform/core/Script.h"
#include "sequencing/StepExecutor.h"
#include "sequencing/all.h"

namespace pimpo {

class AnimationManagerDemo : public Script, public StepState {
public:
    std::vector<all> al;
    std::vector<EntityRef> objectsToActive;  // set active at every end of the list
    bool Play = false;                       // the playing condition; settable by any Script
    bool infinityPlay = false;               // rewind at the end, with Play cleared
    bool destroyOnComplete = false;          // destroy the own entity at the end of the list
    bool isEnd = false;                      // set at the first end of the list; never cleared

    // Sets Play on every AnimationManagerDemo of `objectGame`.
    void CallPlayTrue(EntityRef objectGame);
    // The step executor's callbacks: step x finished / frame stepping begins / set the skeletal
    // animation. Reached by delayed calls by name and tween completions.
    void Complete();
    void frameWait();
    void Skeletal();

    static void describe(TypeBuilder<AnimationManagerDemo>& t);

    // Frame-loop hooks.
    void start() override;
    void update() override;

private:
    StepExecutor executor();
};

}  // namespace pimpo
