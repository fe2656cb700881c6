#pragma once
// Entity: a node of the scene tree. Owned by its Scene; hold an EntityRef, never an Entity*, across
// frames. Keeps to the tree, activation and components: systems own everything else.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class Scene;
class Component;

class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    EntityId id() const { return id_; }
    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Path from the scene root, names joined by '/'.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs the created, enable and disable hooks of the subtree at once.
    void setActive(bool active);

    // Removal has been requested; the entity lives on until the removals of this frame.
    bool removalPending() const { return removalPending_; }
    bool persistent() const { return persistent_; }

    // --- Tree. Children are in sibling order; pointers are valid until the next removal phase.
    Entity* parent() const { return parent_; }
    const std::vector<Entity*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Entity* child(int index) const;
    Entity* findChild(std::string_view name) const;  // direct children, inactive included
    int siblingIndex() const;
    void setSiblingIndex(int index);  // clamped to the valid range
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isDescendantOf(const Entity& ancestor) const;
    // Re-parents to `parent` (nullptr: a root), last among its siblings. With keepWorld the world
    // position, rotation and scale stay as they were; otherwise the local values are kept.
    void setParent(Entity* parent, bool keepWorld = true);

    // --- Transform. Positions in world units (canvas units inside a canvas), rotations as Euler
    // angles in degrees (kept as set, so 720 stays 720), scale as factors.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEuler() const { return localEuler_; }
    void setLocalEuler(Vec3 degrees) { localEuler_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Quat localRotation() const { return Quat::fromEuler(localEuler_); }

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Quat worldRotation() const;
    Vec3 worldEuler() const { return worldRotation().toEuler(); }
    void setWorldRotation(Quat q);
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;         // local -> world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world -> local

    // --- Components, in the order they were added.
    const std::vector<Component*>& components() const { return components_; }
    template <class T>
    T* get() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;  // this entity first, then depth first

private:
    friend class Scene;
    friend class Component;
    Entity() = default;

    Scene* scene_ = nullptr;
    EntityId id_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool removalPending_ = false;
    bool persistent_ = false;
    bool live_ = false;  // part of the scene tree (false while being built)
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    std::vector<Component*> components_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
};

template <class T>
T* Entity::get() const {
    if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
        // Exact type first: a pointer compare instead of a dynamic_cast per component.
        const TypeInfo* wanted = &typeInfoOf<T>();
        for (Component* c : components_) {
            if (&c->type() == wanted) return static_cast<T*>(c);
        }
        if constexpr (std::is_final_v<T>) return nullptr;
    }
    for (Component* c : components_) {
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
T* Entity::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (Entity* c : children_) {
        if (T* t = c->getInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace pimpo
