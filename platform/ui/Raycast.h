#pragma once
// The raycast: which interface elements are under a screen point (docs/input.md).
//
// An element is hit when it carries an Image that receives the pointer (raycastTarget, enabled, on
// an active entity), it lies under an enabled root Canvas that has a camera, no enabled CanvasGroup
// on it or above it has blocksRaycasts off, no enabled Mask above it leaves the point outside the
// mask's rectangle, and the point is inside its UiRect (rotation and scale included; an element
// scaled to zero is never hit). Order: root canvases by sortingOrder, ties in scene order; inside a
// canvas the scene's pre-order, later on top (later siblings, children over their parents).
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace pimpo {

class Scene;
class Entity;
class Canvas;

// The topmost element hit at `screenPoint` (pixels, origin bottom-left), or nullptr.
Entity* raycastElement(const Scene& scene, Vec2 screenPoint);
// Every element hit at `screenPoint`, topmost first.
std::vector<Entity*> raycastAll(const Scene& scene, Vec2 screenPoint);

// The root canvas the entity is drawn in (itself or its topmost Canvas ancestor), or nullptr.
Canvas* rootCanvasOf(const Entity& entity);
// The centre of the element's UiRect in screen pixels, through its root canvas's camera; an entity
// without a UiRect uses its world position. Empty when no camera shows it.
std::optional<Vec2> elementScreenCentre(const Entity& entity);

}  // namespace pimpo
