#pragma once
// Brush: the draggable toothbrush. Every new entry of the brush into a spot (tag `triggerName`)
// makes the spot 0.1 fainter; a touch on a spot already at 0 or below removes it, with a sparkle
// and a sound. The `howMuch`-th removal ends the game: endScene (with `playEnd`), `objectsToActive`
// on, the brush inert and its put-away pose 1.
//
// Scene bindings on the brush's PointerInput: `drag` -> Drag; `beginDrag` and `endDrag` ->
// Pose with their pose indices. Poses are `teeth` entries (anchored positions in canvas units,
// degrees, seconds).
#include <vector>

#include "minigames/toothbrushing/tooth.h"
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Canvas;
class MainCanvas;
class ParticleSystem;
class AudioSource;
class UiRect;

class Brush : public Script {
public:
    Ref<Canvas> canvasDrag;  // turns the pointer into a position
    bool playEnd = false;    // endScene when the last spot is gone
    Ref<MainCanvas> mainCanvas;
    std::string triggerName;  // tag of the dirty spots
    bool playParticle = false;
    Ref<ParticleSystem> part;  // the sparkle, moved to the spot
    bool useAudio = false;     // with playParticle only
    Ref<AudioSource> audio;
    int howMuch = 0;  // spots to remove for the end
    std::vector<tooth> teeth;
    std::vector<EntityRef> objectsToActive;
    EventList events;  // every accepted contact with a spot
    Ref<UiRect> rect;  // internal
    float count = 0;   // internal: the opacity being worked on
    int a = 0;         // internal: spots removed

    void Drag();
    // Plays pose teeth[x]; an index outside the list does nothing.
    void Pose(int x);

    static void describe(TypeBuilder<Brush>& t);

    void start() override;
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
