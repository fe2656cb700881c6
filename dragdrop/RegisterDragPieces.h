#pragma once

namespace pimpo {

class Registry;

// The draggable pieces: DragAndDropMain, DragAndDropByDistance, Drag_And_Drop,
// DragAndDropCheckScrollBar, DragFromScrollBar.
void registerDragPieces(Registry& r);

}  // namespace pimpo
