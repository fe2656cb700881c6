/*
 * Holds a rigid body's settings and pending requests for the physics world to act on. Velocity
 * calls reach the Box2D body directly when there is one and are otherwise kept in members; forces,
 * torques and outlines just wait here. Enabling joins the scene's world, and both disabling and
 * destroying leave it through the stored world pointer.
 */
#include "platform/physics/RigidBody.h"

#include <box2d/box2d.h>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace pimpo {

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
    t.name("RigidBody")
        .field("bodyType", &RigidBody::bodyType)
        .range(0, 2)
        // Ranges keep Box2D's own checks from ever failing on configured values.
        .field("gravityScale", &RigidBody::gravityScale)
        .range(-1e3, 1e3)
        .field("mass", &RigidBody::mass)
        .above(0, 1e6)
        .field("linearDrag", &RigidBody::linearDrag)
        .range(0, 1e6)
        .field("angularDrag", &RigidBody::angularDrag)
        .range(0, 1e6)
        .field("freezeRotation", &RigidBody::freezeRotation)
        .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
        .range(-1e6, 1e6)
        .property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::setAngularVelocity)
        .range(-1e6, 1e6);
}

RigidBody::Type RigidBody::type() const {
    if (bodyType == 1) return Type::Kinematic;
    if (bodyType == 2) return Type::Static;
    return Type::Dynamic;
}

Vec2 RigidBody::velocity() const {
    // Without a body this is the last value set; with one, Box2D's own value is read, as the
    // simulation may have changed it.
    if (body_ == nullptr) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return Vec2{v.x, v.y} * (1 / PhysicsWorld::kMetresPerUnit);
}

void RigidBody::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) {
        const Vec2 m = v * PhysicsWorld::kMetresPerUnit;
        body_->SetLinearVelocity({m.x, m.y});
    }
}

float RigidBody::angularVelocity() const {
    // Box2D turns in radians: 180 degrees per second is set as about 3.14 and read back as 180.
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void RigidBody::addForce(Vec2 force) {
    // Calls add up: (1, 0) followed by (0, 2) leaves (1, 2) waiting.
    force_ = force_ + force;
}
void RigidBody::addTorque(float torque) {
    torque_ += torque;
}

void RigidBody::setPolygonShape(std::vector<Vec2> localCorners) {
    polygon_ = std::move(localCorners);
    // No fixture is touched here; the flag asks the world to rebuild it.
    polygonDirty_ = true;
}

void RigidBody::onEnable() {
    if (PhysicsWorld* w = scene().system<PhysicsWorld>()) w->addBody(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void RigidBody::onDestroy() {
    if (world_) world_->removeBody(*this);
}

}  // namespace pimpo
