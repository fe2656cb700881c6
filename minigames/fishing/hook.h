#pragma once
// hook: the fishing line's hook and the fisher kitten. A press in the water (world y below 0)
// casts: the cast clip of `luke` plays and `timeAfterAnimHook` seconds later the hook flies to
// the pressed point and back (`hookDuration` each way). A fish the hook touches is caught: the
// kitten beams, the fish hangs on the hook, fades out and reappears smaller in the bucket, and the
// bar grows by 1 / `howMuchReward`; from 0.99 on, every fish invokes `EventAfterWin`. Rubbish
// makes the kitten sad, is lifted, dropped and swims on. Every `animationTime` seconds (restarted
// by a cast) the kitten plays its idle clip; the line is drawn from `startPos` to `endPos` every
// frame.
//
// World units, y up, the water line at y 0; seconds of scaled game time; degrees.
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Image;
class LineRenderer;
class ParticleSystem;

class hook : public Script {
public:
    EntityRef mifto;  // the kitten; its ClipPlayer plays the idle clip
    EntityRef miftoSmile;
    EntityRef miftoBigSmile;
    EntityRef miftoSad;
    float animationTime = 0;  // idle interval; counted down in place
    float fixtime = 0;        // internal
    Ref<LineRenderer> line;
    EntityRef startPos;
    EntityRef endPos;
    EntityRef luke;  // the cast; its ClipPlayer plays when a cast starts
    float timeAfterAnimHook = 0;
    float hookDuration = 0;
    std::string fishTag;
    float fParentPositionY = 0;
    bool useBucket = false;
    EntityRef bucket;
    float divideScaleTo = 0;
    Vec2 randomPosFirst;
    Vec2 randomPosSecond;
    Ref<ParticleSystem> particle;
    std::string garbageTag;
    float gParentPositionY = 0;
    Ref<Image> bar;
    float howMuchReward = 0;
    EventList EventAfterWin;
    float fillCount = 0;                  // internal: 1 / howMuchReward
    Vec2 entityStartPos;                  // internal: the hook's resting world position
    Vec2 vec;                             // internal: the world point of the last press
    EntityRef fish;                       // internal
    EntityRef garbage;                    // internal
    EntityRef garbageFirstParent;         // internal
    bool once = true;                     // internal: no cast in flight
    bool triggeredOnce = true;            // internal: no catch being processed
    int orderInLayer = 1;                 // internal: sorting order of the next fish in the bucket
    std::vector<float> rotation{180, 0};  // internal: the turns of hooked rubbish

    void Hook();
    void TriggerDotComplete();
    void GarbageComplete();

    static void describe(TypeBuilder<hook>& t);

    void start() override;
    void update() override;
    void onTriggerEnter(const ContactEvent& contact) override;

private:
    void faces(bool smile, bool bigSmile, bool sad);
    void catchFish(Entity& other);
    void catchGarbage(Entity& other);
};

}  // namespace pimpo
