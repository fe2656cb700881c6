#pragma once
// WallBrush: the brush cursor of the wall-painting scene. While painting is allowed (`canDrag`)
// the cursor follows the held finger with its circle trigger area on; each paint event of the
// wall stamps one mark (a copy of the template `brush`) under `brushParent` at the cursor's
// anchored position, in the material chosen with BrushColor. Clear wipes every mark with a
// sparkle; Decor shows one wall decoration; the two trays scroll with their arrows.
//
// Scene bindings: the wall's PointerInput (`pointerDown`, `drag`) -> InstantBrush; the colour
// buttons -> BrushColor(i) then ColorChange; the bin -> Clear; decoration buttons -> Decor(i);
// tray arrows -> ArrowColor / ArrowDecor (canvas units, positive up). The cursor and the marks'
// container must share one frame (both centred on the same point), since a mark takes the
// cursor's anchored position as its own. Tween times are seconds of scaled game time.
#include <vector>

#include "platform/core/Script.h"
#include "platform/media/Material.h"

namespace pimpo {

class AudioSource;
class Image;
class ParticleSystem;

class WallBrush : public Script {
public:
    EntityRef brush;                         // the mark template (an image, not drawn itself)
    EntityRef colorScroll;                   // colour tray; child 0 scrolls
    EntityRef decorScroll;                   // decoration tray; child 0 scrolls
    EntityRef brushParent;                   // the marks' container
    Ref<Image> color;                        // the swatch of the current colour
    bool canDrag = false;                    // painting allowed
    bool useAudio = false;                   // play the painting sound
    Ref<AudioSource> audio;                  // painting sound
    Ref<AudioSource> audioSparcle;           // clearing sound
    Ref<ParticleSystem> sparcle;             // clearing sparkle
    std::vector<MaterialRef> brushMaterial;  // paint colours, by colour button
    std::vector<EntityRef> decor;            // wall decorations, at most one shown

    void InstantBrush();
    void Clear();
    void Decor(int index);
    void BrushColor(int ColorIndex);
    void ColorChange();
    void CanDrag(bool can);
    void ArrowColor(float force);
    void ArrowDecor(float force);

    static void describe(TypeBuilder<WallBrush>& t);

    void update() override;
};

}  // namespace pimpo
