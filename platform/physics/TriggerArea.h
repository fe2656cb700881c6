#pragma once
// TriggerArea: what BoxTrigger and CircleTrigger share. While enabled on an active entity it takes
// part in the scene's PhysicsWorld: as a trigger area it reports overlaps to the Scripts of both
// entities, as a solid shape (isTrigger false) bodies collide with it. Its place, rotation (about
// z) and size follow the entity's world placement every physics step, whatever moves it.
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/physics/AreaGeometry.h"

namespace pimpo {

class PhysicsWorld;

class TriggerArea : public Component {
public:
    // Local units from the entity's origin; for an area sized by the UiRect, from the centre of
    // the rectangle.
    Vec2 offset;
    // False: a solid shape. Read every physics step; a change ends the area's contacts.
    bool isTrigger = true;

    // The area at the given placement of its entity (Affine2::of(entity())). Attached only.
    virtual AreaGeometry geometry(const Affine2& placement) const = 0;
    AreaGeometry worldGeometry() const;

protected:
    // The UiRect's size and the centre of its rectangle, local units; false without a UiRect.
    bool rectOf(Vec2& size, Vec2& center) const;

    template <class T>
    static void describeCommon(TypeBuilder<T>& t) {
        t.template field<Vec2>("offset", &T::offset)
            .template field<bool>("isTrigger", &T::isTrigger);
    }

private:
    friend class PhysicsWorld;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    PhysicsWorld* world_ = nullptr;  // set while taking part
    int32_t slot_ = -1;              // the world's record of this area
    mutable Ref<Component> rect_;    // the entity's UiRect, once looked up
};

}  // namespace pimpo
