// Rigid bodies: gravity, forces and velocities, moves by transform, and collisions.
#include <algorithm>

#include "tests/physics/PhysicsFixture.h"

namespace pimpo::test {
namespace {

using RigidBodies = PhysicsTest;

// One second of 64 steps from the origin. Semi-implicit Euler falls g * dt² * n(n+1)/2 = 4.98.
TEST_F(RigidBodies, MoveBySimulation) {
    // Each case is one body, and position and angle are what it must reach after the 64 steps.
    // configure sets the body up once; everyFrame runs before each step, for pushes that have to
    // be applied again every time.
    struct Case {
        const char* name;
        std::function<void(RigidBody&)> configure;
        std::function<void(RigidBody&)> everyFrame;
        Vec2 position;
        float angle;  // degrees
    };
    const Case cases[] = {
        {"falls under gravity", {}, {}, {0, -4.98f}, 0},
        {"gravity scale 0 floats", [](RigidBody& b) { b.gravityScale = 0; }, {}, {0, 0}, 0},
        {"half gravity", [](RigidBody& b) { b.gravityScale = 0.5f; }, {}, {0, -2.49f}, 0},
        {"velocity",
         [](RigidBody& b) {
             b.gravityScale = 0, b.setVelocity({3, -1});
         },
         {},
         {3, -1},
         0},
        {"linear drag",
         [](RigidBody& b) {
             // Damping divides the speed by 1 + dt each step, so the distance is 3 * (1 -
             // (64/65)^64) = 1.89 rather than 3.
             b.gravityScale = 0, b.linearDrag = 1, b.setVelocity({3, 0});
         },
         {},
         {1.9f, 0},
         0},
        {"force on mass",
         [](RigidBody& b) { b.gravityScale = 0, b.mass = 2; },
         [](RigidBody& b) {
             // Force 2 on mass 2 accelerates by 1, so the sum used for gravity holds with 1 in
             // place of g: 2080 / 4096 = 0.508.
             b.addForce({2, 0});
         },
         {0.51f, 0},
         0},
        {"kinematic ignores gravity",
         [](RigidBody& b) {
             // gravityScale keeps its default here. If gravity acted on this body, y would end
             // near 1 - 4.98 = -3.98.
             b.bodyType = 1, b.setVelocity({1, 1});
         },
         {},
         {1, 1},
         0},
        {"static stays",
         [](RigidBody& b) {
             // The velocity is set on purpose: a static body must stay at the origin even when it
             // has one.
             b.bodyType = 2, b.setVelocity({1, 1});
         },
         {},
         {0, 0},
         0},
        {"angular velocity",
         [](RigidBody& b) { b.gravityScale = 0, b.angularDrag = 0, b.setAngularVelocity(90); },
         {},
         {0, 0},
         90},
        {"frozen rotation",
         [](RigidBody& b) {
             // Without the freeze this would turn to 90 degrees, as in the case before.
             b.gravityScale = 0, b.freezeRotation = true, b.setAngularVelocity(90);
         },
         {},
         {0, 0},
         0},
        // The unit box's inertia scaled to its mass, 1/6 less Box2D's skin: 6.25 rad/s².
        {"torque",
         [](RigidBody& b) { b.gravityScale = 0, b.angularDrag = 0; },
         [](RigidBody& b) { b.addTorque(1); },
         {0, 0},
         182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* e = entity("Body", {0, 0});
        // The last argument false makes the shape solid; left out, box makes a trigger area.
        box(e, {1, 1}, false);
        RigidBody* body = add<RigidBody>(e, c.configure);
        for (int i = 0; i < 64; ++i) {
            // Most cases leave everyFrame empty, and calling an empty std::function throws.
            if (c.everyFrame) c.everyFrame(*body);
            steps(1);
        }
        EXPECT_NEAR(e->worldPosition().x, c.position.x, 0.05);
        EXPECT_NEAR(e->worldPosition().y, c.position.y, 0.05);
        // The torque case turns 6.25 * 2080 / 4096 = 3.17 rad, or 182 degrees. That is past half a
        // turn, so it matches only while localEuler does not wrap to -178.
        EXPECT_NEAR(e->localEuler().z, c.angle, 3);
        scene.destroy(e);
        // The removal takes effect within a step, so this one clears the body away before the next
        // case puts its own at the origin.
        steps(1);
    }
}

TEST_F(RigidBodies, GravityChangedAtRunTimeWakesResting) {
    world->setGravity({0, 0});
    Entity* e = entity("Body", {0, 0});
    circle(e, 0.5f, false);
    add<RigidBody>(e);
    steps(128);  // long enough for Box2D to put it to sleep
    EXPECT_EQ(e->worldPosition().y, 0);
    // A sleeping body is skipped by the solver, so y would stay 0 if the change did not wake it.
    // Awake, it rises 5 * 2080 / 4096 = 2.54 in one second.
    world->setGravity({0, 5});
    steps(64);
    EXPECT_NEAR(e->worldPosition().y, 2.54, 0.05);
}

TEST_F(RigidBodies, MovedByTransformTheBodyGoesOnFromThere) {
    Entity* parent = entity("Parent", {0, 0});
    Entity* e = entity("Body", {0, 0}, parent);
    RigidBody* body = add<RigidBody>(e, [](RigidBody& b) {
        b.gravityScale = 0;
        b.setVelocity({1, 0});
    });
    steps(32);
    // Half a second at speed 1 has brought the body to x = 0.5. The jump to 10 must replace that
    // place and keep the speed, which gives 10.5 after the next 32 steps.
    e->setWorldPosition({10, 0, 0});
    steps(32);
    EXPECT_NEAR(e->worldPosition().x, 10.5, 0.01);
    parent->setLocalPosition({0, 4, 0});  // moves the child's world placement too
    steps(32);
    EXPECT_NEAR(e->worldPosition().x, 11, 0.01);
    EXPECT_NEAR(e->worldPosition().y, 4, 0.01);
    // A move by transform is a jump, not motion: it must leave no trace in the velocity.
    EXPECT_NEAR(body->velocity().x, 1, 1e-4);
}

TEST_F(RigidBodies, DisabledBodyStopsAndKeepsItsVelocity) {
    Entity* e = entity("Body", {0, 0});
    box(e, {1, 1}, false);
    RigidBody* body = add<RigidBody>(e, [](RigidBody& b) {
        b.gravityScale = 0;
        b.setVelocity({2, 0});
    });
    steps(32);
    body->setEnabled(false);
    steps(32);
    EXPECT_NEAR(e->worldPosition().x, 1, 0.01);
    EXPECT_EQ(body->velocity(), (Vec2{2, 0}));
    // Disabling takes the body out of the world, while the component keeps the velocity to start
    // again with. That is why x goes on from 1 to 2 once it is enabled.
    EXPECT_EQ(world->bodyCount(), 0u);
    body->setEnabled(true);
    steps(32);
    EXPECT_NEAR(e->worldPosition().x, 2, 0.01);
}

// A ball dropped on a ground of one kind or another.
TEST_F(RigidBodies, CollisionEnterBetweenSolidShapes) {
    struct Case {
        const char* name;
        // The fixture is passed in because these lambdas capture nothing and need its box and add.
        std::function<void(PhysicsTest&, Entity* ground)> makeGround;
        Lines lines;  // sorted
        bool restsOnGround;
    };
    const Case cases[] = {
        {"solid shape without a body",
         [](PhysicsTest& t, Entity* g) {
             t.box(g, {10, 1}, false);
         },
         {"ball:collision Ground#GroundTag", "ground:collision Ball#BallTag"},
         true},
        {"static body",
         [](PhysicsTest& t, Entity* g) {
             t.box(g, {10, 1}, false);
             t.add<RigidBody>(g, [](RigidBody& b) { b.bodyType = 2; });
         },
         {"ball:collision Ground#GroundTag", "ground:collision Ball#BallTag"},
         true},
        {"trigger area",
         [](PhysicsTest& t, Entity* g) {
             t.box(g, {10, 1});
         },
         {"ball:enter Ground#GroundTag", "ball:exit Ground#GroundTag", "ground:enter Ball#BallTag",
          "ground:exit Ball#BallTag"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* ground = entity("Ground", {0, -2});
        c.makeGround(*this, ground);
        // With false the log leaves out the stay lines, whose number would depend on how long the
        // ball takes to pass the trigger area.
        logOn(ground, "ground", false);
        Entity* ball = entity("Ball", {0, 0});
        circle(ball, 0.5f, false);
        add<RigidBody>(ball);
        logOn(ball, "ball", false);
        steps(128);
        EXPECT_EQ(sorted(take()), c.lines);
        // The ground's top is at -2 + 0.5 = -1.5, so a ball of radius 0.5 rests at y = -1. Through
        // a trigger area it falls on for the full two seconds, far below -3.
        if (c.restsOnGround)
            EXPECT_NEAR(ball->worldPosition().y, -1, 0.02);
        else
            EXPECT_LT(ball->worldPosition().y, -3);
        scene.destroy(ground);
        scene.destroy(ball);
        steps(1);
    }
}

TEST_F(RigidBodies, GroundMovedAwayByTransformLetsARestingBodyFall) {
    Entity* ground = entity("Ground", {0, -2});
    box(ground, {4, 1}, false);
    Entity* ball = entity("Ball", {0, 0});
    circle(ball, 0.5f, false);
    add<RigidBody>(ball);
    steps(192);  // lands and falls asleep
    EXPECT_NEAR(ball->worldPosition().y, -1, 0.02);
    // The ground now spans x = 8 to 12, clear of the ball. Nothing touches the ball itself, so it
    // has to be woken; it then falls about 1.26 in 32 steps, to y = -2.26.
    ground->setLocalPosition({10, -2, 0});
    steps(32);
    EXPECT_LT(ball->worldPosition().y, -1.5);
}

}  // namespace
}  // namespace pimpo::test
