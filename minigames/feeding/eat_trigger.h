#pragma once
// eat_trigger: a kitten that eats the treats tagged `tagName` that touch its trigger area: it
// plays `animationName`, goes back to `name` `time` seconds after each treat, and counts
// `lollipopsCount` down. In lollipop behaviour (`destroyCollider` false) the scene ends through
// `mainCanvas.endScene` once the count is at or below 0 and `waitTime` more seconds have passed,
// and then again every frame until the scene is unloaded. In food behaviour its trigger area
// goes 0.5 s after the first treat, so it eats only what arrives within that half second.
//
// Needs a BoxTrigger and a SkeletalAnimation on its entity. Seconds are scaled game time.
#include <string>

#include "platform/core/Script.h"

namespace pimpo {

class Feeding;
class MainCanvas;
class UiRect;

class eat_trigger : public Script {
public:
    Ref<Feeding> CanvasFeeding;  // not read by any operation
    Ref<MainCanvas> mainCanvas;
    float waitTime = 0;  // counted down in place once every lollipop is eaten
    std::string tagName;
    std::string animationName;  // played when a treat arrives
    bool destroyCollider = true;
    int lollipopsCount = 0;
    float time = 0;            // from a treat to the return to `name`
    std::string name;          // the idle animation
    Ref<UiRect> rectPosition;  // not read by any operation

    void stop();

    static void describe(TypeBuilder<eat_trigger>& t);

    void update() override;
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
