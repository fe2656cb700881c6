#pragma once
// Basket: follows the finger sideways between `maxMinusPos` and `maxPlusPos` (anchored x, canvas
// units) and counts the fruits it catches. A right fruit (tag `fruitTag`) fills `bar` by 0.2,
// plays the catch effect and sounds and shows the next of `fruits` in the basket; the bar at 1
// ends the scene (with `playEnd`). Anything else that falls in plays the basket's own reaction
// sequence (its AnimationManagerDemo). Every fruit that touches it fades out in 0.1 s.
//
// Scene bindings: the basket's PointerInput `drag` (and `beginDrag`) -> Drag; ArrowFade from any
// EventList. The first drag starts the countdown of the Collecting script on `Canvas_Drag`.
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class Canvas;
class MainCanvas;
class UiRect;
class Image;
class ParticleSystem;
class AudioSource;

class Basket : public Script {
public:
    Ref<Canvas> Canvas_Drag;  // its entity carries the Collecting script
    bool playEnd = false;
    Ref<MainCanvas> mainCanvas;
    float maxMinusPos = 0;
    float maxPlusPos = 0;
    Ref<UiRect> rect;                // internal
    std::vector<Ref<Image>> images;  // hint arrows beside the basket
    std::vector<EntityRef> fruits;   // shown one per right fruit
    std::string fruitTag;
    int x = 0;  // internal: basket fruits shown
    Ref<Image> bar;
    Ref<ParticleSystem> part;
    Ref<AudioSource> audioDrop;
    Ref<AudioSource> audioParticle;

    void Drag();
    // Fades every arrow of `images` out over `time` seconds.
    void ArrowFade(float time);

    static void describe(TypeBuilder<Basket>& t);

    void start() override;
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
