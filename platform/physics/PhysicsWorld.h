#pragma once
// PhysicsWorld: the scene's physics, a SceneSystem stepped in FramePhase::Physics with the frame's
// scaled deltaTime (none at time scale 0). Engine.cpp adds one to every Scene.
//
// Two parts (docs/physics.md):
//  - rigid bodies and solid shapes live in a Box2D world, which moves the bodies and reports
//    collisions;
//  - every trigger area and solid shape is also a proxy in a broad phase of our own (a Box2D
//    dynamic tree, exact overlap tests of AreaGeometry), placed from its entity's world placement
//    every step, so areas moved by transform meet whatever they touch.
// Contact events are collected during the step and delivered after it, to every Script (enabled
// or not) on each of the two entities while that entity is active: trigger enter, stay (every
// later step while they overlap), exit, and collision enter between two solid shapes. An exit whose
// other entity is gone carries other = nullptr and the tag that entity had.
//
// Scale: 1 world unit is 1 Box2D metre.
#include <cstddef>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace pimpo {

class TriggerArea;
class RigidBody;

class PhysicsWorld : public SceneSystem {
public:
    static constexpr float kMetresPerUnit = 1.0f;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};  // world units/s²

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    FramePhase phase() const override { return FramePhase::Physics; }
    void step(Scene& scene) override;
    // Pairs with areas of the old content end without events; the gravity is the default again.
    void contentReplaced(Scene& scene) override;

    // World units/s². Any time; wakes every body.
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Areas and bodies taking part, and area pairs overlapping after the last step.
    size_t areaCount() const;
    size_t bodyCount() const;
    size_t overlapCount() const;

private:
    friend class TriggerArea;
    friend class RigidBody;
    // From the components' enable, disable and destroy hooks; allowed at any time but during the
    // Box2D step itself (which runs no game code).
    void addArea(TriggerArea& area);
    void removeArea(TriggerArea& area);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pimpo
