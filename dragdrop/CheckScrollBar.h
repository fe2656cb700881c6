#pragma once
// CheckScrollBar: a checklist tray. Asked to tick item n, it shows item n's check mark; an item
// beyond the reference item `whichObjPos` is first scrolled into the reference item's place over
// `durationObj`, ticked when it arrives, left in view for 0.4 s and scrolled back in 0.2 s.
//
// `objects` is the tray content: its children are the items in order (sibling index = item
// number), and each item's first child is its check mark, inactive until ticked. Positions are
// anchored x in canvas units; durations seconds of scaled game time. Check marks stay shown.
// A missing content, item or check mark makes that one call do nothing.
#include "platform/core/Script.h"

namespace pimpo {

class CheckScrollBar : public Script {
public:
    EntityRef objects;
    int whichObjPos = 0;  // configured 1-based, 0-based from the first frame on
    float durationObj = 0;

    float objectsInitialPos = 0;  // internal: the content's x before the first frame
    float distance = 0;           // internal: ticked item's x minus the reference item's x
    float objectsDistance = 0;    // internal: the content's target x of the last scroll
    int ind = 0;                  // internal: the item whose check mark is shown next

    // Ticks item `index` (0-based sibling index in `objects`). Callable once the Script has
    // started. Calls during a scroll start their own scroll; each scroll ticks the item it was
    // started for when it arrives, so quick placements all get their ticks.
    void ScrollBarMove(int index);
    // Shows the check mark of item `ind`.
    void ActiveCheckMark();

    static void describe(TypeBuilder<CheckScrollBar>& t);

    void start() override;

private:
    void showCheckMark(int item) const;
};

}  // namespace pimpo
