/*
 * Adds the draggable piece types to the Registry the caller passes in, one add call per type, so a
 * new kind of piece needs its own line here.
 */
#include "dragdrop/RegisterDragPieces.h"

#include "dragdrop/DragAndDropByDistance.h"
#include "dragdrop/DragAndDropCheckScrollBar.h"
#include "dragdrop/DragAndDropMain.h"
#include "dragdrop/DragFromScrollBar.h"
#include "dragdrop/Drag_And_Drop.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerDragPieces(Registry& r) {
    r.add<DragAndDropMain>();
    r.add<DragAndDropByDistance>();
    r.add<Drag_And_Drop>();
    r.add<DragAndDropCheckScrollBar>();
    r.add<DragFromScrollBar>();
}

}  // namespace pimpo
