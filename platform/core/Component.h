#pragma once
// Component: typed data attached to an Entity. Owned by the Scene; addressed by ComponentId.
#include <cstdint>
#include <string_view>

#include "platform/core/Handle.h"

namespace pimpo {

class Scene;
class Entity;
struct TypeInfo;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Valid once the component is attached; a component in a prototype (scene file, Template) has
    // no entity yet.
    Entity& entity() const { return *entity_; }
    Scene& scene() const { return *scene_; }
    ComponentId id() const { return id_; }
    const TypeInfo& type() const { return *type_; }
    bool attached() const { return entity_ != nullptr; }

    // A disabled Script receives no per-frame hook; a disabled component is ignored by its system.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an entity that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Engine hooks, for components whose systems must know (physics, audio, ...). Scripts use the
    // hooks of Script.
    virtual void onAttach() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Scene;
    friend struct TypeInfo;
    Scene* scene_ = nullptr;
    Entity* entity_ = nullptr;
    ComponentId id_;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;          // created hook ran
    bool started_ = false;         // before-first-frame hook ran
    bool destroyed_ = false;       // removal requested; skipped by every loop until freed
    bool enableNotified_ = false;  // onEnable delivered and not yet matched by onDisable
    int32_t updateSlot_ = -1;      // position in the Scene's update list
    int32_t startSlot_ = -1;       // position in the Scene's pending-start list
};

}  // namespace pimpo
