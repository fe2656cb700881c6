/*
 * Runs a Box2D simulation for bodies and solid shapes, and beside it finds overlaps between areas
 * with a dynamic tree of its own. A step places bodies and shapes from their entities, simulates,
 * writes the results back, then refreshes the area bounds, gathers candidate pairs and tests them
 * exactly. Contacts from both sides wait in one queue and reach scripts last, when no pass is
 * walking the records. Areas are known by slot index, and a removed area holds its slot until the
 * next pair pass has ended its pairs.
 */
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Log.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"

namespace pimpo {

namespace {

// Longer frames are simulated in equal parts of at most this (seconds), so a slow frame does not
// make the solver unstable; contact events are still those of one step.
constexpr float kMaxSubstep = 1.0f / 30;
// Caps the work of one long frame; past 16/30 of a second, about 0.53, the parts grow longer than
// kMaxSubstep instead.
constexpr int kMaxSubsteps = 16;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The broad phase works in world units; Box2D fattens every proxy by 0.1 of them, which suits
// interface areas of 0.1 to a few units (a 100-unit element under a canvas fitted to a 10-unit
// view is 0.9 units wide).
constexpr float kTreeUnitsPerWorldUnit = 1.0f;

// Lengths, velocities, gravity and forces take one factor of kMetresPerUnit. Torque, a force times
// a length, takes it twice and is converted where it is applied.
b2Vec2 toMetres(Vec2 v) {
    return {v.x * PhysicsWorld::kMetresPerUnit, v.y * PhysicsWorld::kMetresPerUnit};
}
Vec2 toUnits(b2Vec2 v) {
    return Vec2{v.x, v.y} * (1 / PhysicsWorld::kMetresPerUnit);
}

b2BodyType toB2(RigidBody::Type t) {
    switch (t) {
        case RigidBody::Type::Kinematic:
            return b2_kinematicBody;
        case RigidBody::Type::Static:
            return b2_staticBody;
        case RigidBody::Type::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// The order counts: (3, 7) and (7, 3) give different keys, so callers pass the smaller slot first.
uint64_t pairKey(uint32_t a, uint32_t b) {
    return (uint64_t(a) << 32) | b;
}

bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * (1 + std::fabs(a) + std::fabs(b));
}
bool near(Vec2 a, Vec2 b) {
    return near(a.x, b.x) && near(a.y, b.y);
}
bool near(const AreaGeometry& a, const AreaGeometry& b) {
    return a.kind == b.kind && near(a.center, b.center) && near(a.axis, b.axis) &&
           near(a.halfExtents, b.halfExtents);
}

// A shape for Box2D, in the frame of its body. Boxes keep Box2D's skin inside their outline, so
// bodies rest on the visible edge; sizes are kept above what the solver can handle.
void fillShape(const AreaGeometry& g, b2PolygonShape& box, b2CircleShape& circle) {
    const float minHalf = b2_linearSlop;
    if (g.kind == AreaGeometry::Kind::Circle) {
        circle.m_p = toMetres(g.center);
        circle.m_radius = std::max(g.radius() * PhysicsWorld::kMetresPerUnit, minHalf);
        return;
    }
    const float skin = b2_polygonRadius;
    // A half side smaller than the skin plus the slop ends at the slop, so such a thin shape is
    // solid slightly beyond its outline.
    const float hx = std::max(g.halfExtents.x * PhysicsWorld::kMetresPerUnit - skin, minHalf);
    const float hy = std::max(g.halfExtents.y * PhysicsWorld::kMetresPerUnit - skin, minHalf);
    box.SetAsBox(hx, hy, toMetres(g.center), g.angle());
}

// `g` (world) seen from a body at `origin` turned by `angle` radians.
AreaGeometry inFrame(const AreaGeometry& g, Vec2 origin, float angle) {
    // Only the centre is shifted by the origin; the axis is a direction and just turns, and the
    // half sizes stay in world units. For a body at (2, 0) turned by 90 degrees, the point (2, 1)
    // has the offset (0, 1) and becomes (1, 0).
    const float c = std::cos(-angle), s = std::sin(-angle);
    auto rot = [&](Vec2 v) { return Vec2{c * v.x - s * v.y, s * v.x + c * v.y}; };
    AreaGeometry local = g;
    local.center = rot(g.center - origin);
    local.axis = rot(g.axis);
    return local;
}

// A sleeping body is left out of the solver, so one resting on something that was moved away would
// hang in the air. The list holds contacts whose bounds meet, so a close neighbour that does not
// touch may be woken too.
void wakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next)
        e->other->SetAwake(true);
}

// A slot goes from Free to Live to Departed and back to Free. Departed exists because pairs still
// hold the index and an exit may still have to be sent for it.
enum class AreaState : uint8_t { Free, Live, Departed };

// Other structures refer to a record by its index, in pairs, in tree user data and, plus one, in
// fixture user data. Pointers to records must not be kept, as adding an area can reallocate the
// vector.
struct AreaRecord {
    AreaState state = AreaState::Free;
    TriggerArea* area = nullptr;  // Live only
    Entity* entity = nullptr;     // Live only
    EntityRef entityRef;
    bool trigger = true;
    bool moved = false;  // its proxy moved in the tree this step
    int32_t proxy = b2_nullNode;
    AreaGeometry geometry;  // world, as of the last step
    std::string tag;        // the entity's tag when the area departed
    // Solid shapes only: the fixture in the Box2D world, on the entity's RigidBody or on a static
    // body of its own that follows the entity.
    b2Fixture* fixture = nullptr;
    // Set only while there is no `host`; destroying this body frees the fixture with it.
    b2Body* ownBody = nullptr;
    RigidBody* host = nullptr;
    AreaGeometry fixtureShape;  // as last given to the fixture, in its body's frame
};

// A candidate whose stored bounds have met. `touching` is the result of the last exact test and
// decides between Enter and Stay, and whether an Exit is due.
struct AreaPair {
    uint32_t a, b;  // a < b
    bool touching;
};

// Enter, Stay and Exit come from the pair pass; Collision comes from the solver's begin callback
// and has no stay or exit of its own.
enum class ContactKind : uint8_t { Enter, Stay, Exit, Collision };

// Holds no slot indices, because departed slots are already cleared when contacts are delivered;
// the tags still needed are copied to departedTags before that.
struct PendingContact {
    ContactKind kind;
    EntityRef a, b;
    int32_t tagA, tagB;  // index into departedTags, or -1: read the live entity's tag
};

}  // namespace

// The tree holds solid areas as well as triggers, since a trigger also reports solid shapes that
// enter it. The Box2D world knows nothing of triggers.
struct PhysicsWorld::Impl : b2ContactListener {
    b2World world{toMetres(kDefaultGravity)};
    b2DynamicTree tree;
    std::vector<AreaRecord> areas;
    std::vector<uint32_t> freeAreas;
    std::vector<uint32_t> departed;  // their pairs end in the next pair pass
    std::vector<uint32_t> cleaning;
    size_t liveAreas = 0;
    std::vector<RigidBody*> bodies;
    std::vector<AreaPair> pairs;
    // Holds exactly the keys of `pairs`, so both must change together; a key left behind would
    // keep its pair from ever being found again.
    std::unordered_set<uint64_t> pairKeys;
    std::vector<uint32_t> moved;
    uint32_t queryArea = 0;
    std::vector<PendingContact> contacts;
    std::vector<std::string> departedTags;

    Impl() {
        world.SetContactListener(this);
        // Forces have to act through all substeps of a frame, so simulate() clears them itself
        // after the last one.
        world.SetAutoClearForces(false);
    }

    // --- Box2D world side

    void BeginContact(b2Contact* contact) override {
        // Called from within the solver's step, while the Box2D world is locked, so the contact is
        // only queued. User data is the slot plus one: 0 marks a fixture without an area, such as
        // a body's own polygon, whose contacts are not reported.
        const uintptr_t a = contact->GetFixtureA()->GetUserData().pointer;
        const uintptr_t b = contact->GetFixtureB()->GetUserData().pointer;
        if (a == 0 || b == 0) return;
        const AreaRecord& ra = areas[a - 1];
        const AreaRecord& rb = areas[b - 1];
        if (ra.state != AreaState::Live || rb.state != AreaState::Live || ra.entity == rb.entity)
            return;
        contacts.push_back({ContactKind::Collision, ra.entityRef, rb.entityRef, -1, -1});
    }

    // Leaves the slot without a solid shape, whichever body carried it. Box2D recomputes a body's
    // mass from density when a fixture goes, so the host's configured mass has to be applied
    // again.
    void destroySolid(AreaRecord& r) {
        if (r.ownBody) {
            world.DestroyBody(r.ownBody);
        } else if (r.fixture && r.host && r.host->body_) {
            r.host->body_->DestroyFixture(r.fixture);
            r.host->massDirty_ = true;
        }
        r.fixture = nullptr;
        r.ownBody = nullptr;
        r.host = nullptr;
    }

    void createSolid(uint32_t index, RigidBody* host, const AreaGeometry& g) {
        AreaRecord& r = areas[index];
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        def.density = 1;
        def.userData.pointer = uintptr_t(index) + 1;
        // Only the address is taken here; fillShape fills the chosen shape before CreateFixture
        // copies it, so both can live on the stack.
        def.shape = g.kind == AreaGeometry::Kind::Circle ? static_cast<b2Shape*>(&circle) : &box;
        b2Body* body;
        if (host) {
            body = host->body_;
            r.fixtureShape = inFrame(g, toUnits(body->GetPosition()), body->GetAngle());
            host->massDirty_ = true;
        } else {
            b2BodyDef bd;
            bd.type = b2_staticBody;
            bd.position = toMetres(g.center);
            bd.angle = g.angle();
            body = r.ownBody = world.CreateBody(&bd);
            // Without a host the world shape is remembered, because prepareSolids compares world
            // shapes in that case; with a host it is the shape in the host's frame.
            r.fixtureShape = g;
        }
        // A body of its own sits at the shape's centre with the shape's angle, so a box at (5, 2)
        // turned by 30 degrees has its centre at (0, 0) and its axis along x here.
        const AreaGeometry shape = host ? r.fixtureShape : inFrame(g, g.center, g.angle());
        fillShape(shape, box, circle);
        r.fixture = body->CreateFixture(&def);
        r.host = host;
        wakeTouching(body);
    }

    // Overwrites the shape inside the existing fixture, which keeps the fixture and its contacts.
    // The kind must be the one the fixture was created with. Box2D does not notice the change by
    // itself, so the caller has to follow with SetTransform to refresh the bounds.
    void reshape(AreaRecord& r, const AreaGeometry& shape) {
        b2Shape* s = r.fixture->GetShape();
        b2PolygonShape box;
        b2CircleShape circle;
        fillShape(shape, box, circle);
        if (s->GetType() == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(s) = circle;
        else
            *static_cast<b2PolygonShape*>(s) = box;
    }

    // Bodies: made, configured and placed from their entities before the step.
    void prepareBodies() {
        for (RigidBody* rb : bodies) {
            const Affine2 m = Affine2::of(rb->entity());
            const float angle = m.angle();
            const RigidBody::Type type = rb->type();
            b2Body* b = rb->body_;
            // Box2D asserts on a place that is not a finite number of metres: such a body waits
            // where it is (or is not made yet) until its entity is back in range.
            if (!toMetres(m.t).IsValid() || !std::isfinite(angle)) {
                if (const Log* log = rb->scene().context().log)
                    log->debugOnce("RigidBody on \"" + rb->entity().path() +
                                   "\": its place is beyond what physics can hold; it waits");
                // Forces asked for while the body waits are dropped, so they do not pile up into
                // one burst on its return.
                rb->force_ = {};
                rb->torque_ = 0;
                continue;
            }
            if (b == nullptr) {
                b2BodyDef d;
                d.type = toB2(type);
                d.position = toMetres(m.t);
                d.angle = angle;
                // Velocities kept by removeBody start the new body off, so leaving and rejoining
                // the world does not stop it.
                d.linearVelocity = toMetres(rb->velocity_);
                d.angularVelocity = rb->angularVelocity_ * kDegToRad;
                d.fixedRotation = rb->freezeRotation;
                b = rb->body_ = world.CreateBody(&d);
                rb->polygonFixture_ = nullptr;
                rb->polygonDirty_ = !rb->polygon_.empty();
                rb->appliedType_ = int(type);
                rb->appliedFreeze_ = rb->freezeRotation;
                rb->massDirty_ = true;
                // Recorded as already written, or the next step would take this placement for a
                // move by transform.
                rb->writtenPosition_ = m.t;
                rb->writtenAngle_ = angle;
            } else {
                // SetType and SetFixedRotation both make Box2D recompute the mass from density,
                // hence the dirty flag in each branch.
                if (int(type) != rb->appliedType_) {
                    b->SetType(toB2(type));
                    rb->appliedType_ = int(type);
                    rb->massDirty_ = true;
                }
                if (rb->freezeRotation != rb->appliedFreeze_) {
                    b->SetFixedRotation(rb->freezeRotation);
                    rb->appliedFreeze_ = rb->freezeRotation;
                    rb->massDirty_ = true;
                }
                // An exact comparison is enough, because writeBack stores the placement as read
                // back from the entity; a difference means something else moved it.
                if (!(m.t == rb->writtenPosition_) || angle != rb->writtenAngle_) {
                    // Moved by transform: the body goes there, keeping its velocity.
                    b->SetTransform(toMetres(m.t), angle);
                    // SetTransform wakes nothing. The contact list still holds the neighbours of
                    // the old place, which may just have lost their support.
                    b->SetAwake(true);
                    wakeTouching(b);
                    rb->writtenPosition_ = m.t;
                    rb->writtenAngle_ = angle;
                }
            }
            if (rb->polygonDirty_) applyPolygon(*rb, m);
            // Compared first so that a body is woken only by a real change; waking it on every
            // step would never let it sleep.
            if (b->GetGravityScale() != rb->gravityScale) {
                b->SetGravityScale(rb->gravityScale);
                b->SetAwake(true);
            }
            // A negative drag would add speed on every step, so it counts as none.
            b->SetLinearDamping(std::max(0.0f, rb->linearDrag));
            b->SetAngularDamping(std::max(0.0f, rb->angularDrag));
            if (rb->mass != rb->appliedMass_) rb->massDirty_ = true;
            if ((rb->force_.x != 0 || rb->force_.y != 0) && toMetres(rb->force_).IsValid())
                b->ApplyForceToCenter(toMetres(rb->force_), true);
            if (rb->torque_ != 0 && std::isfinite(rb->torque_ * PhysicsWorld::kMetresPerUnit *
                                                  PhysicsWorld::kMetresPerUnit)) {
                b->ApplyTorque(
                    rb->torque_ * PhysicsWorld::kMetresPerUnit * PhysicsWorld::kMetresPerUnit,
                    true);
            }
            // Forces and torques last for one step, applied or not; a steady push has to be added
            // again before each step.
            rb->force_ = {};
            rb->torque_ = 0;
        }
    }

    // Solid shapes: on the entity's RigidBody when it has one taking part, else on a static body
    // of their own placed by transform.
    void prepareSolids() {
        // Has to follow prepareBodies, since a host's body and its current placement are needed to
        // express shapes in its frame. The recorded `trigger` is used here, so a changed isTrigger
        // takes effect only once placeAreas has registered the area anew.
        for (uint32_t i = 0; i < areas.size(); ++i) {
            AreaRecord& r = areas[i];
            if (r.state != AreaState::Live || r.trigger) continue;
            RigidBody* host = r.entity->get<RigidBody>();
            // A RigidBody outside the world, or still waiting for a usable place, cannot carry the
            // shape. It then stands on a static body until the host check below sees the change
            // and rebuilds it.
            if (host && (host->world_ == nullptr || host->body_ == nullptr)) host = nullptr;
            const AreaGeometry g = r.area->geometry(Affine2::of(*r.entity));
            // The slot stays live without a fixture, so the shape is made again as soon as its
            // geometry is finite.
            if (!g.finite()) {
                destroySolid(r);
                continue;
            }
            if (r.fixture == nullptr || host != r.host) {
                destroySolid(r);
                createSolid(i, host, g);
                continue;
            }
            if (host) {
                b2Body* b = host->body_;
                const AreaGeometry local = inFrame(g, toUnits(b->GetPosition()), b->GetAngle());
                // The placement passes through the float arithmetic of both solver and entity, so
                // an unchanged shape can come back slightly different. An exact comparison could
                // reshape it and reset the mass on step after step.
                if (!near(local, r.fixtureShape)) {
                    reshape(r, local);
                    r.fixtureShape = local;
                    b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes its broad phase
                    host->massDirty_ = true;
                }
            } else if (!(g == r.fixtureShape)) {
                // In the frame of its own body the shape depends on its size alone; a move or a
                // turn is carried by SetTransform below.
                if (!(g.halfExtents == r.fixtureShape.halfExtents))
                    reshape(r, inFrame(g, g.center, g.angle()));
                r.fixtureShape = g;
                r.ownBody->SetTransform(toMetres(g.center), g.angle());
                wakeTouching(r.ownBody);
            }
        }
        // Comes after every fixture change of this step, because the mass data is summed over all
        // shapes of a body.
        for (RigidBody* rb : bodies) {
            if (rb->massDirty_ && rb->body_) applyMass(*rb);
        }
    }

    // The body's own convex shape, in its frame: the corners placed by the entity's transform.
    // Box2D asserts on degenerate polygons, so corners closer than a centimetre or a shape of no
    // area make none.
    static void applyPolygon(RigidBody& rb, const Affine2& m) {
        // Cleared before the checks, so a rejected polygon is not tried again on each step.
        rb.polygonDirty_ = false;
        b2Body* b = rb.body_;
        if (rb.polygonFixture_) {
            b->DestroyFixture(rb.polygonFixture_);
            rb.polygonFixture_ = nullptr;
            rb.massDirty_ = true;
        }
        const size_t n = rb.polygon_.size();
        // The old fixture is already gone here, so a polygon with too few or too many corners
        // leaves the body without one.
        if (n < 3 || n > size_t(b2_maxPolygonVertices)) return;
        const Entity& e = rb.entity();
        const float c = std::cos(-m.angle()), s = std::sin(-m.angle());
        b2Vec2 corners[b2_maxPolygonVertices];
        float twiceArea = 0;
        for (size_t i = 0; i < n; ++i) {
            const Vec3 w = e.transformPoint({rb.polygon_[i].x, rb.polygon_[i].y, 0});
            // The body supplies position and rotation itself, so both are taken out and only the
            // scale remains. With the entity at (3, 1), turned by 90 degrees and scaled by 2, the
            // corner (1, 0) lies at (3, 3) in the world; its offset (0, 2) turns back to (2, 0).
            const Vec2 d{w.x - m.t.x, w.y - m.t.y};
            corners[i] = toMetres({c * d.x - s * d.y, s * d.x + c * d.y});
        }
        for (size_t i = 0; i < n; ++i) {
            const b2Vec2 a = corners[i], q = corners[(i + 1) % n];
            // Shoelace sum: the four edges of a square with sides of 1 metre add up to 2, twice
            // its area. The sign depends on the direction of the corners, hence fabs below.
            twiceArea += a.x * q.y - q.x * a.y;
            for (size_t j = i + 1; j < n; ++j) {
                if ((corners[i] - corners[j]).Length() < 0.01f) return;
            }
        }
        // The limit is an area of 1e-4 square metres, that of a square with sides of one
        // centimetre.
        if (std::fabs(twiceArea) < 2e-4f) return;
        b2PolygonShape shape;
        // Set builds the convex hull, so a corner that points inward is dropped.
        shape.Set(corners, int32(n));
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = 0.3f;
        rb.polygonFixture_ = b->CreateFixture(&def);
        rb.massDirty_ = true;
    }

    // The configured mass whatever the shapes: Box2D's mass data from density 1, scaled.
    static void applyMass(RigidBody& rb) {
        rb.massDirty_ = false;
        rb.appliedMass_ = rb.mass;
        b2Body* b = rb.body_;
        // Only dynamic bodies use a mass. The flag may stay cleared, since a change of type sets
        // it again.
        if (b->GetType() != b2_dynamicBody) return;
        // Starts again from the shapes, so the data read next is theirs and not what an earlier
        // SetMassData left.
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        // A mass a Script set out of range would fail Box2D's own check.
        const float mass = rb.mass > 0 && rb.mass <= 1e6f ? rb.mass : 1;
        if (md.mass > 0) {
            // Inertia grows in proportion to mass: shapes of mass 2 on a body configured to 10
            // have theirs multiplied by 5.
            md.I *= mass / md.mass;
        } else {
            md.center.SetZero();
            // Reached when no shape gives any mass; a square of side 1 has the inertia m * (1 + 1)
            // / 12.
            md.I = mass / 6;  // a unit square
        }
        md.mass = mass;
        b->SetMassData(&md);
    }

    void simulate(float dt) {
        // Areas that are only triggers need no Box2D body, so a scene of them skips the solver
        // altogether.
        if (world.GetBodyCount() == 0) return;
        // A frame of 0.05 s gives 1.5, rounded up to two steps of 0.025 s; a frame of 1 s is held
        // to 16 steps of 0.0625 s.
        const int n = std::clamp(int(std::ceil(dt / kMaxSubstep)), 1, kMaxSubsteps);
        for (int i = 0; i < n; ++i)
            world.Step(dt / float(n), kVelocityIterations, kPositionIterations);
        world.ClearForces();
    }

    // Bodies that moved write their placement to their entities.
    void writeBack() {
        for (RigidBody* rb : bodies) {
            b2Body* b = rb->body_;
            if (b == nullptr || b->GetType() == b2_staticBody) continue;
            Entity& e = rb->entity();
            const Vec2 p = toUnits(b->GetPosition());
            // The simulation is flat, so the entity keeps its depth.
            const Vec3 old = e.worldPosition();
            e.setWorldPosition({p.x, p.y, old.z});
            if (!rb->freezeRotation) {
                float delta = b->GetAngle() - Affine2::of(e).angle();
                // Box2D's angle keeps counting past a full turn while the entity's does not. A
                // body at 370 degrees and an entity at 5 differ by 365, which wraps to the 5
                // degrees still to be added.
                delta = std::remainder(delta, 2 * b2_pi);
                if (delta != 0) {
                    const Vec3 euler = e.localEuler();
                    e.setLocalEuler({euler.x, euler.y, euler.z + delta * kRadToDeg});
                }
            }
            // Read again from the entity, because setting a placement can round it; prepareBodies
            // compares with exactly these values.
            const Affine2 m = Affine2::of(e);
            rb->writtenPosition_ = m.t;
            rb->writtenAngle_ = m.angle();
        }
    }

    // --- Broad phase of the areas

    static b2AABB bounds(const AreaGeometry& g) {
        const Vec2 h = g.boundsHalfSize();
        b2AABB box;
        box.lowerBound = {(g.center.x - h.x) * kTreeUnitsPerWorldUnit,
                          (g.center.y - h.y) * kTreeUnitsPerWorldUnit};
        box.upperBound = {(g.center.x + h.x) * kTreeUnitsPerWorldUnit,
                          (g.center.y + h.y) * kTreeUnitsPerWorldUnit};
        return box;
    }

    void placeAreas(PhysicsWorld& owner) {
        moved.clear();
        // An index loop, because registering an area anew below can reallocate `areas`; the
        // reference is taken only after that branch.
        for (uint32_t i = 0; i < areas.size(); ++i) {
            if (areas[i].state != AreaState::Live) continue;
            TriggerArea* area = areas[i].area;
            if (area->isTrigger != areas[i].trigger) {
                // A different kind of area now: its contacts end, new ones begin from the next
                // step.
                owner.removeArea(*area);
                owner.addArea(*area);
                continue;
            }
            AreaRecord& r = areas[i];
            const AreaGeometry g = area->geometry(Affine2::of(*r.entity));
            if (!g.finite()) {
                // Without a proxy the area drops out of the broad phase, and updatePairs ends its
                // pairs, with an exit where they overlapped.
                if (r.proxy != b2_nullNode) tree.DestroyProxy(r.proxy);
                r.proxy = b2_nullNode;
                continue;
            }
            const b2AABB box = bounds(g);
            if (r.proxy == b2_nullNode) {
                r.proxy = tree.CreateProxy(box, reinterpret_cast<void*>(uintptr_t(i)));
                moved.push_back(i);
            } else {
                // MoveProxy extends the stored bounds along this displacement and returns true
                // when it had to insert the proxy anew. A small move within the stored bounds
                // brings no new candidates, so it needs no query.
                const Vec2 d = (g.center - r.geometry.center) * kTreeUnitsPerWorldUnit;
                if (tree.MoveProxy(r.proxy, box, {d.x, d.y})) moved.push_back(i);
            }
            r.geometry = g;
        }
    }

    // Called by the tree for each proxy whose fat bounds meet those of `queryArea`.
    bool QueryCallback(int32_t proxy) {
        const uint32_t j = uint32_t(reinterpret_cast<uintptr_t>(tree.GetUserData(proxy)));
        if (j == queryArea) return true;
        const AreaRecord& a = areas[queryArea];
        const AreaRecord& b = areas[j];
        if (b.moved && j < queryArea) return true;  // found by that one's own query
        // An entity does not trigger on itself, and two solid shapes are left to the solver.
        // Returning true only tells the tree to go on with the query.
        if (a.entity == b.entity || (!a.trigger && !b.trigger)) return true;
        const uint32_t lo = std::min(queryArea, j), hi = std::max(queryArea, j);
        // A known pair keeps its entry and its `touching` state, so finding it again does not
        // start it over with Enter.
        if (pairKeys.insert(pairKey(lo, hi)).second) pairs.push_back({lo, hi, false});
        return true;
    }

    void findNewPairs() {
        // All flags must be set before the first query. When slots 2 and 5 both moved, the query
        // of 2 adds the pair and that of 5 skips it; when only 5 moved, its own query adds it.
        for (uint32_t i : moved) areas[i].moved = true;
        for (uint32_t i : moved) {
            queryArea = i;
            tree.Query(this, tree.GetFatAABB(areas[i].proxy));
        }
        for (uint32_t i : moved) areas[i].moved = false;
    }

    int32_t departedTag(const AreaRecord& r) {
        if (r.state != AreaState::Departed) return -1;
        departedTags.push_back(r.tag);
        return int32_t(departedTags.size()) - 1;
    }

    void emit(ContactKind kind, const AreaRecord& a, const AreaRecord& b) {
        contacts.push_back({kind, a.entityRef, b.entityRef, departedTag(a), departedTag(b)});
    }

    // Every candidate pair is tested again; pairs whose bounds parted, or with a departed area,
    // end (with an exit when they overlapped). With `quiet`, ending pairs send nothing.
    void updatePairs(bool quiet) {
        // The slots taken over here are freed only after the loop has dropped each pair that names
        // them; otherwise a new area in a reused slot would inherit old pairs.
        cleaning.swap(departed);
        for (size_t i = 0; i < pairs.size();) {
            AreaPair& p = pairs[i];
            const AreaRecord& a = areas[p.a];
            const AreaRecord& b = areas[p.b];
            // The quiet pass skips the bounds test, so it ends only pairs that have lost an area
            // or a proxy.
            const bool ended =
                a.state != AreaState::Live || b.state != AreaState::Live ||
                a.proxy == b2_nullNode || b.proxy == b2_nullNode ||
                (!quiet && !b2TestOverlap(tree.GetFatAABB(a.proxy), tree.GetFatAABB(b.proxy)));
            if (ended) {
                if (p.touching && !quiet) emit(ContactKind::Exit, a, b);
                pairKeys.erase(pairKey(p.a, p.b));
                // The last pair fills the gap and `i` stays, so that pair is examined next. The
                // order of pairs, and so of their contacts, is not stable.
                pairs[i] = pairs.back();
                pairs.pop_back();
                continue;
            }
            if (!quiet) {
                // A pair that overlaps for three steps and then parts sends Enter, Stay, Stay,
                // Exit.
                if (overlaps(a.geometry, b.geometry)) {
                    emit(p.touching ? ContactKind::Stay : ContactKind::Enter, a, b);
                    p.touching = true;
                } else if (p.touching) {
                    emit(ContactKind::Exit, a, b);
                    p.touching = false;
                }
            }
            ++i;
        }
        for (uint32_t s : cleaning) {
            areas[s] = AreaRecord{};
            freeAreas.push_back(s);
        }
        cleaning.clear();
    }

    // --- Delivery

    void deliverTo(ContactKind kind, const EntityRef& receiver, const EntityRef& otherRef,
                   int32_t otherTag) {
        // Looked up at delivery, since an earlier hook may have changed things; a receiver that is
        // gone or inactive is told nothing.
        Entity* e = receiver.get();
        if (e == nullptr || !e->activeInHierarchy()) return;
        Entity* other = otherRef.get();
        // An entity that still exists gives its present tag, even if its area departed. Otherwise
        // the stored tag is used, and `other` is null in the event.
        const ContactEvent event{other, other ? std::string_view(other->tag())
                                        : otherTag >= 0
                                            ? std::string_view(departedTags[size_t(otherTag)])
                                            : std::string_view()};
        // Index loop: a hook may add components (removals wait for the removal phase).
        for (size_t k = 0; k < e->components().size(); ++k) {
            Component* c = e->components()[k];
            // Checked before the cast below, which is valid for Script components only.
            if (c->type().kind != TypeKind::Script) continue;
            auto* s = static_cast<Script*>(c);
            switch (kind) {
                case ContactKind::Enter:
                    s->onTriggerEnter(event);
                    break;
                case ContactKind::Stay:
                    s->onTriggerStay(event);
                    break;
                case ContactKind::Exit:
                    s->onTriggerExit(event);
                    break;
                case ContactKind::Collision:
                    s->onCollisionEnter(event);
                    break;
            }
            if (!e->activeInHierarchy()) break;  // a hook deactivated its own entity
        }
    }

    void deliver() {
        for (size_t i = 0; i < contacts.size(); ++i) {
            // Copied and read by index, so no reference into the queue is held while hooks run.
            // Both sides are told, each with the other's tag.
            const PendingContact c = contacts[i];
            deliverTo(c.kind, c.a, c.b, c.tagB);
            deliverTo(c.kind, c.b, c.a, c.tagA);
        }
        contacts.clear();
        departedTags.clear();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget it; the Box2D world frees every body.
    for (AreaRecord& r : impl_->areas) {
        if (r.state == AreaState::Live) {
            r.area->world_ = nullptr;
            r.area->slot_ = -1;
        }
    }
    for (RigidBody* rb : impl_->bodies) {
        rb->world_ = nullptr;
        rb->slot_ = -1;
        rb->body_ = nullptr;
    }
}

void PhysicsWorld::step(Scene& scene) {
    const float dt = scene.time().deltaTime;
    // Also turns away a NaN. While time stands still nothing is delivered, not even Stay, and
    // forces and departed areas wait for the next running step.
    if (!(dt > 0)) return;
    Impl& w = *impl_;
    w.prepareBodies();
    w.prepareSolids();
    w.simulate(dt);
    // Comes before placeAreas, so areas are tested where the bodies ended up and not where they
    // began the step.
    w.writeBack();
    w.placeAreas(*this);
    w.findNewPairs();
    w.updatePairs(false);
    w.deliver();
}

void PhysicsWorld::contentReplaced(Scene&) {
    // Areas already removed end their pairs without an exit, while pairs of areas still live keep
    // their `touching` state. Contacts still queued are dropped, and gravity returns to its
    // default.
    impl_->updatePairs(true);
    impl_->contacts.clear();
    impl_->departedTags.clear();
    setGravity(kDefaultGravity);
}

Vec2 PhysicsWorld::gravity() const {
    return toUnits(impl_->world.GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    impl_->world.SetGravity(toMetres(gravity));
    for (RigidBody* rb : impl_->bodies) {
        // A sleeping body would not react to the new gravity.
        if (rb->body_) rb->body_->SetAwake(true);
    }
}

size_t PhysicsWorld::areaCount() const {
    return impl_->liveAreas;
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

size_t PhysicsWorld::overlapCount() const {
    // `pairs` also holds candidates whose bounds merely met, so only those that passed the last
    // exact test count.
    return size_t(std::count_if(impl_->pairs.begin(), impl_->pairs.end(),
                                [](const AreaPair& p) { return p.touching; }));
}

void PhysicsWorld::addArea(TriggerArea& area) {
    // Adding an area twice changes nothing. Its proxy and fixture are not made here but by the
    // next step, from the placement the entity has then.
    if (area.world_ == this && area.slot_ >= 0) return;
    Impl& w = *impl_;
    uint32_t index;
    if (!w.freeAreas.empty()) {
        index = w.freeAreas.back();
        w.freeAreas.pop_back();
    } else {
        index = uint32_t(w.areas.size());
        w.areas.emplace_back();
    }
    AreaRecord& r = w.areas[index];
    r = AreaRecord{};
    r.state = AreaState::Live;
    r.area = &area;
    r.entity = &area.entity();
    r.entityRef = EntityRef(r.entity);
    // Kept as a copy, so placeAreas can tell when the component's flag has changed since.
    r.trigger = area.isTrigger;
    area.world_ = this;
    area.slot_ = int32_t(index);
    ++w.liveAreas;
}

void PhysicsWorld::removeArea(TriggerArea& area) {
    if (area.world_ != this || area.slot_ < 0) return;
    Impl& w = *impl_;
    AreaRecord& r = w.areas[size_t(area.slot_)];
    w.destroySolid(r);
    if (r.proxy != b2_nullNode) w.tree.DestroyProxy(r.proxy);
    r.proxy = b2_nullNode;
    // Has to be read before the entity pointer is cleared; the exit sent by the next pair pass may
    // need it. The slot goes to `departed`, not to the free list, as pairs still name it.
    r.tag = r.entity->tag();
    r.state = AreaState::Departed;
    r.area = nullptr;
    r.entity = nullptr;
    w.departed.push_back(uint32_t(area.slot_));
    area.world_ = nullptr;
    area.slot_ = -1;
    --w.liveAreas;
}

// Only registers the component; prepareBodies creates the Box2D body once the entity has a usable
// placement.
void PhysicsWorld::addBody(RigidBody& body) {
    if (body.world_ == this && body.slot_ >= 0) return;
    body.world_ = this;
    body.slot_ = int32_t(impl_->bodies.size());
    impl_->bodies.push_back(&body);
}

void PhysicsWorld::removeBody(RigidBody& body) {
    if (body.world_ != this || body.slot_ < 0) return;
    Impl& w = *impl_;
    if (b2Body* b = body.body_) {
        // Read before the body is destroyed and kept in world units and degrees, ready for the
        // body that prepareBodies may create later.
        body.velocity_ = toUnits(b->GetLinearVelocity());
        body.angularVelocity_ = b->GetAngularVelocity() * kRadToDeg;
        // Its shapes move to bodies of their own at the next step.
        for (AreaRecord& r : w.areas) {
            // DestroyBody frees these fixtures, so the records must let go of them; a pointer left
            // behind would later be used by destroySolid.
            if (r.host == &body) {
                r.fixture = nullptr;
                r.host = nullptr;
            }
        }
        w.world.DestroyBody(b);
        body.body_ = nullptr;
        body.polygonFixture_ = nullptr;
        body.polygonDirty_ = !body.polygon_.empty();
    }
    const size_t slot = size_t(body.slot_);
    // The last body takes the free place. When the removed body is itself the last, the next line
    // writes its own slot, which is why slot_ is set to -1 only after that.
    w.bodies[slot] = w.bodies.back();
    w.bodies[slot]->slot_ = int32_t(slot);
    w.bodies.pop_back();
    body.world_ = nullptr;
    body.slot_ = -1;
}

}  // namespace pimpo
