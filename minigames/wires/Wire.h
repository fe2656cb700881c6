#pragma once
// Wire: the wiring scene's controller. Picking up a wire end (the selected element) arms the
// plug for that end's tag and lights the trail in the end's colour; dropping it (or a connection)
// disarms the plug and hides the trail. The R key reloads the scene.
//
// Scene bindings, on each wire end's PointerInput: `beginDrag` -> PickUp(colour index),
// `endDrag` -> Drop. `plug` calls Drop after a connection.
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class ParticleSystem;
class plug;

class Wire : public Script {
public:
    static constexpr const char* kNoName = " ";  // matches no tag and no socket name

    Ref<ParticleSystem> wireParticle;  // the trail; its entity carries the plug
    std::vector<Color> part_color;     // trail colours, by wire end
    Ref<plug> pg;                      // internal: the plug on the trail's entity

    // A wire end is picked up: the selected element, drawn in colour `index`.
    void PickUp(int index);
    // The wire end is let go, or it was just connected.
    void Drop();

    static void describe(TypeBuilder<Wire>& t);

    void start() override;
    void update() override;
};

}  // namespace pimpo
