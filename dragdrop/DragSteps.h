#pragma once
// The steps the draggable piece Scripts share (DragAndDropMain, DragAndDropByDistance,
// Drag_And_Drop, DragAndDropCheckScrollBar, DragFromScrollBar). Each takes the piece's own entity;
// a missing reference makes the step do nothing and report false, so the calling operation can
// stop there. Call them from the pieces' operations and contact handlers.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace pimpo {

class Canvas;
class UiRect;
class ParticleSystem;

namespace dragSteps {

// Pointer placement: the piece's world position goes under the current pointer through `canvas`,
// `indentY` canvas units above it (platform/ui/PointerPlacement.h). False without a canvas or a
// pointer state.
bool followPointer(Entity& piece, const Ref<Canvas>& canvas, float indentY);
// Re-parents keeping the world placement. False when `parent` is gone.
bool reparent(Entity& piece, const EntityRef& parent);
// The local Euler angles (degrees) that give the piece the world rotation `worldEuler` under its
// current parent; the angles as given when the parent is not turned, so 350 stays 350.
Vec3 localEulerFor(const Entity& piece, Vec3 worldEuler);
// The piece stops taking the pointer: its PointerInput and its Button are disabled.
void disablePointer(Entity& piece);
// Size delta from its current value towards `outline`'s by `factor` (clamped to at most 1), the
// carried tray piece's growth. False without both rectangles.
bool growTowards(const Ref<UiRect>& rect, const Ref<UiRect>& outline, float factor);
// A tray piece let go: re-parented into `scroll` as its first child with its tray size, and the
// tray's HorizontalLayout (if any) asked to place it. False when `scroll` is gone.
bool backToTray(Entity& piece, const EntityRef& scroll, const Ref<UiRect>& rect, Vec2 traySize);
// A tray piece accepted by its outline: slides to `outline`'s anchored position over `seconds`,
// `part` (may be unset) is put there and plays when the slide ends, the piece shows `sprite`.
// False without the outline.
bool slideOntoOutline(Entity& piece, const Ref<UiRect>& outline, const Ref<ParticleSystem>& part,
                      const std::string& sprite, float seconds);
// Plays `part` when it is set.
void play(const Ref<ParticleSystem>& part);

}  // namespace dragSteps
}  // namespace pimpo
