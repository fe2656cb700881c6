#pragma once
// Decorate: the cake-decorating scene's state and its buttons' operations. The brush cursor
// follows the pointer every frame (through `Canvas_Drag`); a stroke is stamped under the stroke
// container on each drag event over the cake while the cursor is over the glaze (its `brush`
// Script reports that); glaze colours tint the glaze pictures; sprinkle buttons show one variant
// of every group; decoration buttons put their picture on the cake; Trash starts again.
//
// Scene bindings: drag events over the cake -> OnDragBrush(the stroke container); drag events of
// a decoration on the cake -> OnDragDecorate; tray arrows -> arrow (canvas units, positive up);
// tab buttons -> Choose(tray); colour buttons -> Glaze(i) and BrushColor(i); sprinkle buttons ->
// Sprinkle(i); decoration buttons -> Decoratee; the bin -> Trash. Nothing here ends the scene.
// The cursor and the stroke container share one frame (a stroke takes the cursor's anchored
// position). Tweens: 0.3 s of scaled game time.
#include <vector>

#include "minigames/decorating/CanvasDecorateSprinkle.h"
#include "platform/core/Script.h"
#include "platform/media/Material.h"

namespace pimpo {

class Canvas;
class Image;

class Decorate : public Script {
public:
    std::vector<EntityRef> allCookie;        // not read by any operation
    std::vector<EntityRef> scrollChoose;     // the trays; child 0 of each scrolls
    std::vector<Ref<Image>> glaze;           // the glaze pictures
    std::vector<Color> colors;               // glaze colours, by colour button
    Ref<Canvas> Canvas_Drag;                 // turns the pointer into a position
    EntityRef brush;                         // the brush cursor
    EntityRef brushTemplate;                 // one stroke (an image), copied per stroke
    EntityRef parent;                        // internal: the stroke container last given
    std::vector<MaterialRef> brushMaterial;  // stroke colours, by brush button
    bool brush_check = false;                // internal: the cursor is over the glaze
    std::vector<CanvasDecorateSprinkle> cds;
    std::vector<Ref<Image>> decor;  // the decoration pictures on the cake

    // The stroke operation: remembers `brushParent` and, over the glaze, stamps one stroke in it.
    void OnDragBrush(EntityRef brushParent);
    void OnDragDecorate();
    void arrow(float force);
    void Choose(EntityRef obj);
    void Glaze(int ColorIndex);
    void BrushColor(int ColorIndex);
    void Sprinkle(int index);
    void Decoratee();
    void Trash();

    static void describe(TypeBuilder<Decorate>& t);

    void update() override;
};

}  // namespace pimpo
