#pragma once
// Handles: {index, generation} pairs that resolve to nothing once their object is destroyed.
#include <cstdint>
#include <type_traits>

namespace pimpo {

class Scene;
class Entity;
class Component;

struct EntityId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live entity
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(EntityId, EntityId) = default;
};

struct ComponentId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ComponentId, ComponentId) = default;
};

// The untyped part of Ref<T>. A reference is in one of three states:
//  - empty;
//  - bound: {scene, index, generation} of a live or destroyed object;
//  - local: an index into the entity list of a not yet instantiated prototype (a scene file or a
//    Template), with `component` the position in that entity's component list (-1: the entity).
//    Instantiation turns local references into bound ones.
class RefBase {
public:
    static constexpr uint32_t kLocal = 0xFFFFFFFFu;

    bool isEmpty() const { return generation_ == 0; }
    bool isLocal() const { return generation_ == kLocal; }
    bool refersToComponent() const { return component_ >= 0; }
    void reset() { *this = RefBase{}; }

    void bindEntity(Scene* scene, EntityId id) {
        scene_ = scene, index_ = id.index, generation_ = id.generation, component_ = -1;
    }
    void bindComponent(Scene* scene, ComponentId id) {
        scene_ = scene, index_ = id.index, generation_ = id.generation, component_ = 0;
    }
    void makeLocal(uint32_t entityIndex, int componentPosition) {
        scene_ = nullptr, index_ = entityIndex, generation_ = kLocal,
        component_ = componentPosition;
    }

    Scene* scene() const { return scene_; }
    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }
    int componentPosition() const { return component_; }  // local references only
    EntityId entityId() const {
        return component_ < 0 && !isLocal() ? EntityId{index_, generation_} : EntityId{};
    }
    ComponentId componentId() const {
        return component_ >= 0 && !isLocal() ? ComponentId{index_, generation_} : ComponentId{};
    }

    friend bool operator==(const RefBase&, const RefBase&) = default;

    // The live target, or nullptr (empty, local, destroyed, or of the other kind).
    Entity* resolveEntity() const;
    Component* resolveComponent() const;
    // The entity itself, or the entity that carries the referenced component.
    Entity* targetEntity() const;

private:
    Scene* scene_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    int32_t component_ = -1;
};

// A non-owning reference to an Entity (T = Entity) or to a component of type T. get() returns
// nullptr once the target is gone, so a missing reference never dangles.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in Scene.h; nullptr gives an empty reference
    T* get() const {
        if constexpr (std::is_same_v<T, Entity>) {
            return resolveEntity();
        } else {
            return static_cast<T*>(resolveComponent());
        }
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
};

using EntityRef = Ref<Entity>;

}  // namespace pimpo
