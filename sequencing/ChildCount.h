#pragma once
// ChildCount: waits until `countObj` has exactly `ifChildCount` direct children (compared at
// every update), then reacts once: fires `events`, shows and hides its entity lists and plays its
// `all` steps to the end, whatever the count does afterwards. With `activeAfterAnim` the lists
// are applied when the last step completes instead, and `events` never fires. It never rewinds.
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"
#include "sequencing/StepExecutor.h"
#include "sequencing/all.h"

namespace pimpo {

class ChildCount : public Script, public StepState {
public:
    EntityRef countObj;
    int ifChildCount = 0;
    bool activeAfterAnim = false;
    std::vector<all> al;
    std::vector<EntityRef> objectsToActive;    // set active
    std::vector<EntityRef> objectsToDeactive;  // then set inactive
    bool Play = false;    // internal: latched once the count was seen with steps to play
    bool onetime = true;  // internal: the reaction at the count is still to come
    EventList events;     // fired once at the count (without activeAfterAnim)

    // The step executor's callbacks. Complete fires the step's `Events` whatever its kind.
    void Complete();
    void frameWait();
    void Skeletal();

    static void describe(TypeBuilder<ChildCount>& t);

    // Frame-loop hooks.
    void start() override;
    void update() override;

private:
    StepExecutor executor();
    void applyLists();
};

}  // namespace pimpo
