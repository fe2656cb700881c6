#pragma once
// RigidBody: moves its entity by the physics simulation. While enabled on an active entity it is a
// body of the scene's PhysicsWorld; the solid shapes (BoxTrigger or CircleTrigger with isTrigger
// false) of the same entity are its collision shapes. After every physics step the body's
// position and rotation about z are written to the entity; moving the entity by transform
// (a tween, a drag) places the body there before the next step.
//
// Units: world units (1 unit = 1 Box2D metre), seconds of scaled game time, degrees for angles,
// kilograms. The run-time calls may be made at any time, also before the body takes part (they
// are kept and applied when it does).
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

class b2Body;
class b2Fixture;

namespace pimpo {

class PhysicsWorld;

class RigidBody final : public Component {
public:
    enum class Type { Dynamic = 0, Kinematic = 1, Static = 2 };

    // 0 dynamic (moved by forces and gravity), 1 kinematic (moved only by its velocity), 2 static;
    // any other value is dynamic. Configured fields are read every step.
    int bodyType = 0;
    float gravityScale = 1;
    float mass = 1;  // kilograms, whatever the shapes; dynamic bodies only
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    Type type() const;

    // World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Kilogram world units per second squared, at the centre of mass, for the next physics step.
    void addForce(Vec2 force);
    // Kilogram square world units per second squared (radian-based, as in Box2D), for the next
    // physics step; counter-clockwise positive.
    void addTorque(float torque);
    // A convex outline of its own for the body's collision shape, besides the entity's solid
    // areas: corners in the entity's local units (its world scale applies when the shape is made,
    // at the next step), 3 to 8 of them; anything else, or a sliver, makes no shape. The shape
    // collides with other solid shapes and gives the body its inertia, but is no trigger area and
    // sends no contact events. Empty: none.
    void setPolygonShape(std::vector<Vec2> localCorners);
    const std::vector<Vec2>& polygonShape() const { return polygon_; }

    static void describe(TypeBuilder<RigidBody>& t);

private:
    friend class PhysicsWorld;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    PhysicsWorld* world_ = nullptr;  // set while taking part
    int32_t slot_ = -1;              // position in the world's body list
    b2Body* body_ = nullptr;         // owned by the world; made at the first step that needs it
    Vec2 velocity_;                  // world units/s, until the body exists
    float angularVelocity_ = 0;      // degrees/s, until the body exists
    Vec2 force_;                     // accumulated for the next step
    float torque_ = 0;
    // What the world last applied, to notice changes of the configured fields.
    int appliedType_ = -1;
    bool appliedFreeze_ = false;
    float appliedMass_ = -1;
    bool massDirty_ = true;
    // The placement the world last wrote, read back from the entity: anything else is a move by
    // transform.
    Vec2 writtenPosition_;
    float writtenAngle_ = 0;  // radians
    std::vector<Vec2> polygon_;            // local units
    b2Fixture* polygonFixture_ = nullptr;  // owned by body_
    bool polygonDirty_ = false;            // (re)made at the next step
};

}  // namespace pimpo
