#pragma once
// Conveyor: a station that remembers the item tagged `triggerName` most recently in its trigger
// area (`obj`, kept after the item leaves) and offers operations for the scene's EventLists: play
// the item's clip or one child's clip, change that child's picture, hand a name to the item's
// AnimationPro, and remove checklist entries one by one. Operations on an item that is gone, or
// before any item came, do nothing.
#include <string>
#include <vector>

#include "dragdrop/ChangeSpriteByIndex.h"
#include "platform/core/Script.h"

namespace pimpo {

class Conveyor : public Script {
public:
    std::string triggerName;  // tag of the items followed
    std::vector<EntityRef> checkChild;
    std::vector<ChangeSpriteByIndex> changeSprite;

    int sibling = 0;  // internal: child number chosen by PlayTriggeredObjectSiblingAnimation
    EntityRef obj;    // internal: the tagged item last seen in the area
    int e = 0;        // internal: checklist entries removed so far

    // Plays obj's ClipPlayer.
    void PlayTriggeredObjectAnimation();
    // Remembers child number `sib` of obj and restarts that child's ClipPlayer.
    void PlayTriggeredObjectSiblingAnimation(int sib);
    // AnimationPro::CallByName on obj.
    void TriggeredObjectCallByName(std::string indexName);
    // Shows every record's sprite whose index is `indexx` on the Image of child `sibling` of obj.
    void ChangeSprite(int indexx);
    // Removes checkChild[e] and counts it; past the end of the list nothing happens.
    void DestroyCheckChild();

    static void describe(TypeBuilder<Conveyor>& t);

    void onTriggerStay(const ContactEvent& contact) override;
};

}  // namespace pimpo
