#pragma once
// Dressing: a character dressed from trays of clothes. A tray button names the tray the child
// works in (ScrollName) and shows it (ChooseScroll); an item button passes its skin name
// (AnimState): the item becomes that tray's choice, and the character's skin is rebuilt as "my new
// skin" from every tray's choice in tray order, later trays winning on the same slot and
// attachment, then the "cap_bant" bow for the caps "cap_diver" and "cap_hero" and for a bare head.
// The scroll arrows push the shown tray's content (arrow, canvas units, over 0.3 s).
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class ParticleSystem;
class SkeletalAnimation;

class Dressing : public Script {
public:
    std::string parentName;                // internal: the tray worked in; empty until named
    std::vector<EntityRef> scrols;         // the trays; the first child of each scrolls
    std::vector<std::string> scrolsNames;  // internal: the choice per tray; empty: none
    Ref<SkeletalAnimation> skeletal;
    Ref<ParticleSystem> part;
    std::string lastname;  // internal: the last choice of the tray "Hat"; empty: none yet

    void ScrollName(std::string namee);
    void ChooseScroll(EntityRef obj);
    void AnimState(std::string name);
    void arrow(float force);

    static void describe(TypeBuilder<Dressing>& t);

    void start() override;
};

}  // namespace pimpo
