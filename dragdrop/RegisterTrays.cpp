/*
 * Adds the tray scripts and the plain records their lists hold to the caller's Registry, grouped
 * by what they do in the game. The order of the calls is the schema order, so moving a line
 * changes that order.
 */
#include "dragdrop/RegisterTrays.h"

#include "dragdrop/BarrierSwipe.h"
#include "dragdrop/ChangeSpriteByIndex.h"
#include "dragdrop/CheckScrollBar.h"
#include "dragdrop/Conveyor.h"
#include "dragdrop/DragTriggerScrollBar.h"
#include "dragdrop/ScrollBarAnimated.h"
#include "dragdrop/SetParent.h"
#include "dragdrop/TTRGKO.h"
#include "dragdrop/ToScrollBar.h"
#include "dragdrop/changesprite.h"
#include "dragdrop/maskScrollBar.h"

namespace pimpo {

void registerTrays(Registry& r) {
    // -- item tray
    r.add<CheckScrollBar>();
    r.add<ScrollBarAnimated>();
    r.add<DragTriggerScrollBar>();
    r.add<changesprite>();
    r.add<ChangeSpriteByIndex>();
    r.add<maskScrollBar>();
    // -- returning to the tray
    r.add<ToScrollBar>();
    // A record, not a Script: the element type of ToScrollBar's `objects` list.
    r.add<TTRGKO>();
    // -- swipe barrier, parenting on contact, conveyor
    r.add<BarrierSwipe>();
    r.add<SetParent>();
    r.add<Conveyor>();
}

}  // namespace pimpo
