#pragma once
// InstantiateByIndex: copies of configured entities on request. CreateEntity(n) runs every
// `Instantiate` record whose `index` is n, in list order: one copy of `obj` under each of its
// `parents` (in order), keeping its world placement as it moves under the parent, then placed at
// the anchored position (`position`.x, `position`.y) with local scale `scale`.
//
// Copy filters: `removeAllComponent` keeps only UiRects, Images and Masks in the copied subtree,
// `removeAnimationPro` leaves out its AnimationPro Scripts. Left-out components are never created
// (they run no hook) and references to them in the copy are empty. `offRaycastTarget` makes the
// copy's Images ignore the pointer. A record without an original or without parents creates
// nothing and logs one line.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pimpo {

struct Instantiate {
    int index = 0;  // the request number it answers
    EntityRef obj;  // the original, copied as a Template
    Vec3 scale{1, 1, 1};
    Vec3 position;  // anchored position of each copy, canvas units (x and y)
    std::vector<EntityRef> parents;
    bool offRaycastTarget = false;
    bool removeAnimationPro = false;
    bool removeAllComponent = false;

    static void describe(TypeBuilder<Instantiate>& t);
};

class InstantiateByIndex : public Script {
public:
    std::vector<Instantiate> instantiate;

    void CreateEntity(int index);

    static void describe(TypeBuilder<InstantiateByIndex>& t);

private:
    void create(const Instantiate& record);
};

}  // namespace pimpo
