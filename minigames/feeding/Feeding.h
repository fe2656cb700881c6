#pragma once
// Feeding: switches a feeding scene between its food variant and its lollipop variant. Scene
// bindings: the two variant buttons -> Food / Lollipop. Entities listed in both lists (or sharing
// a name with one of the other list) end active; an eater in the lollipop list is put into
// lollipop behaviour (counting, then ending the scene), one in the food list into food behaviour.
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class UiRect;

class Feeding : public Script {
public:
    std::vector<EntityRef> persons;        // not read by any operation
    std::vector<Ref<UiRect>> lollipops;    // not read by any operation
    Vec2 startDistanceLollipop;            // not read by any operation
    Vec2 lollipopsEndDistanceBetween;      // not read by any operation
    std::vector<EntityRef> foodArray;      // the food variant's treats and eaters
    std::vector<EntityRef> lollipopArray;  // the lollipop variant's treats and eaters

    void Lollipop();
    void Food();

    static void describe(TypeBuilder<Feeding>& t);

private:
    // Shows `shown` (eaters get destroyCollider = `foodBehaviour`), hides `hidden`, and after each
    // hidden entity shows again every entity of `shown` that has its name.
    static void showVariant(const std::vector<EntityRef>& shown,
                            const std::vector<EntityRef>& hidden, bool foodBehaviour);
};

}  // namespace pimpo
