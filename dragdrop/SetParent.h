#pragma once
// SetParent: on touching an entity tagged `colliderTag` (trigger contact and/or collision, as
// chosen), this entity moves under `parent`, keeping its world placement; then optionally it is
// put at `position` (world, then anchored: the anchored position decides x and y when both are
// set) and made inert. It reacts to every such contact; without a parent nothing happens.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Script.h"

namespace pimpo {

class SetParent : public Script {
public:
    std::string colliderTag;
    bool isTransform = false;          // set the world position to `position`
    bool isUiRect = false;             // set the anchored position to position.x, position.y
    bool reactOnTriggerEnter = false;  // "onTriggerEnter": react to trigger-area contacts
    bool onCollusionEnter = false;     // react to collisions of physics bodies
    EntityRef parent;
    Vec3 position;                 // world units, or canvas units for the anchored position
    bool offEventTrigger = false;  // disable the PointerInput afterwards
    bool offBoxCollider = false;   // disable the BoxTrigger afterwards

    static void describe(TypeBuilder<SetParent>& t);

    void onTriggerEnter(const ContactEvent& contact) override;
    void onCollisionEnter(const ContactEvent& contact) override;

private:
    void attach(std::string_view otherTag);
};

}  // namespace pimpo
