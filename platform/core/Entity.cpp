/*
 * Implements the scene tree and the transforms of its nodes. Only local position, Euler angles and
 * scale are stored; world values are worked out on demand by walking the parent chain, so moving a
 * parent needs no update of its descendants. Roots have no parent and take their sibling order
 * from the scene's root list.
 */
#include "platform/core/Entity.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace pimpo {

std::string Entity::path() const {
    std::string p = name_;
    for (Entity* e = parent_; e != nullptr; e = e->parent_) p = e->name_ + "/" + p;
    return p;
}

Entity* Entity::child(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

Entity* Entity::findChild(std::string_view name) const {
    for (Entity* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

int Entity::siblingIndex() const {
    const std::vector<Entity*>& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : int(it - list.begin());
}

void Entity::setSiblingIndex(int index) {
    std::vector<Entity*>& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    // The entity leaves the list before the clamp, so the index counts positions among the
    // remaining siblings.
    list.erase(it);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Entity::setAsLastSibling() {
    const std::vector<Entity*>& list = parent_ ? parent_->children_ : scene_->roots_;
    // One past the end once the entity is erased; the clamp corrects it. With 3 siblings, 3
    // becomes 2.
    setSiblingIndex(int(list.size()));
}

bool Entity::isDescendantOf(const Entity& ancestor) const {
    for (const Entity* e = parent_; e != nullptr; e = e->parent_) {
        if (e == &ancestor) return true;
    }
    return false;
}

void Entity::setParent(Entity* parent, bool keepWorld) {
    if (parent == this || (parent && parent->isDescendantOf(*this))) return;  // would make a cycle
    if (parent && &parent->scene() != scene_) return;
    // World values must be taken before detaching, since they are computed through the old parent.
    const Vec3 worldPos = worldPosition();
    const Quat worldRot = worldRotation();
    const Vec3 worldScale = lossyScale();
    scene_->detachFromParent(this);
    scene_->attachChild(parent, this);
    if (keepWorld) {
        // Runs after attaching because it converts through the new parent.
        setWorldPosition(worldPos);
        const Quat parentRot = parent ? parent->worldRotation() : Quat{};
        const Quat local = parentRot.inverse() * worldRot;
        const Quat old = localRotation();
        // The absolute dot product is near 1 for equal rotations, as q and -q describe the same
        // one.
        const float same =
            std::fabs(local.x * old.x + local.y * old.y + local.z * old.z + local.w * old.w);
        // Keep the Euler angles as set (720 stays 720) when the rotation itself did not change.
        if (same < 0.99999f) localEuler_ = local.toEuler();
        const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // A zero parent scale cannot be divided out, so that axis becomes 0.
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // The new parent may differ in activation; entities still being built are not reported.
    if (live_) scene_->activationChanged(this);
}

Vec3 Entity::transformPoint(Vec3 local) const {
    Vec3 v = local;
    for (const Entity* e = this; e != nullptr; e = e->parent_) {
        // Scale, then rotation, then translation at each level up. Unrotated, with scale 2 and
        // position 10, local 3 becomes 16.
        v = e->localPosition_ + e->localRotation().rotate(e->localScale_ * v);
    }
    return v;
}

Vec3 Entity::inverseTransformPoint(Vec3 world) const {
    // Recursion undoes the outermost ancestor first, then each level reverses translation,
    // rotation and scale: (16 - 10) / 2 = 3.
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vec3 unrotated = localRotation().inverse().rotate(inParent - localPosition_);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(unrotated.x, localScale_.x), div(unrotated.y, localScale_.y),
            div(unrotated.z, localScale_.z)};
}

Vec3 Entity::worldPosition() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Entity::setWorldPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quat Entity::worldRotation() const {
    Quat q = localRotation();
    // Ancestors multiply on the left, so the entity's own rotation applies first.
    for (const Entity* e = parent_; e != nullptr; e = e->parent_) q = e->localRotation() * q;
    return q;
}

void Entity::setWorldRotation(Quat q) {
    const Quat parentRot = parent_ ? parent_->worldRotation() : Quat{};
    localEuler_ = (parentRot.inverse() * q).toEuler();
}

Vec3 Entity::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies scales per axis and ignores rotations between levels, so it is not exact under
    // rotated, unevenly scaled parents.
    for (const Entity* e = parent_; e != nullptr; e = e->parent_) s = s * e->localScale_;
    return s;
}

}  // namespace pimpo
