/*
 * Builds small scenes in code and advances them by hand, so that a test decides what exists and
 * when time passes. The constructor puts the physics system into the scene first; entities are
 * then placed and tagged, and the builders for areas and logs hang components on them through
 * add(). Contacts arising while frames run reach the log component, which writes a line and then
 * runs the test's action, so a test can change the scene in the middle of a contact.
 */
#pragma once
// A SceneTest with a PhysicsWorld, builders for areas and bodies, and ContactLog: a Script that
// writes each contact hook it receives as "label:hook other#tag" to the scene's Log.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/physics/BoxTrigger.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {

inline Lines sorted(Lines l) {
    std::sort(l.begin(), l.end());
    return l;
}

class ContactLog : public Script {
public:
    using Action = std::function<void(ContactLog&, const ContactEvent&)>;
    std::string label = "log";
    // When false, stay contacts write no line and whenStay does not run either.
    bool logStay = true;
    Action whenEnter, whenStay, whenExit, whenCollision;

    void onTriggerEnter(const ContactEvent& e) override { hook("enter", e, whenEnter); }
    void onTriggerStay(const ContactEvent& e) override {
        if (logStay) hook("stay", e, whenStay);
    }
    void onTriggerExit(const ContactEvent& e) override { hook("exit", e, whenExit); }
    void onCollisionEnter(const ContactEvent& e) override { hook("collision", e, whenCollision); }

    static void describe(TypeBuilder<ContactLog>& t) {
        t.name("TestContactLog").field("label", &ContactLog::label);
    }

private:
    void hook(const char* name, const ContactEvent& e, const Action& action) {
        // The other entity may no longer exist, but the event carries its tag separately. An
        // entity B made by entity() gives "log:enter B#BTag".
        const std::string other = e.other ? e.other->name() : std::string("(gone)");
        debugLog(label + ":" + name + " " + other + "#" + std::string(e.otherTag));
        // Runs a copy, so an action may replace or clear its own member without destroying the
        // function being executed.
        if (Action a = action) a(*this, e);
    }
};

// Public, so the tables of cases can build through it.
class PhysicsTest : public SceneTest {
public:
    using SceneTest::scene;
    // Sums of this step carry no rounding error: 64 of them make exactly one second.
    static constexpr float kDt = 1.0f / 64;  // exact in binary

    PhysicsTest() {
        scene.addSystem(std::make_unique<PhysicsWorld>());
        // A borrowed pointer; the scene owns the system.
        world = scene.system<PhysicsWorld>();
    }

    Entity* entity(const std::string& name, Vec2 position, Entity* parent = nullptr) {
        Entity* e = scene.createEntity(name, parent);
        e->setTag(name + "Tag");
        e->setLocalPosition({position.x, position.y, 0});
        return e;
    }
    // Configured before it is attached, as a scene file would.
    template <class T>
    T* add(Entity* e, const std::function<void(T&)>& configure = {}) {
        std::unique_ptr<Component> c = typeInfoOf<T>().create();
        // Taken before ownership moves to the scene, and usable only while the component exists.
        auto* t = static_cast<T*>(c.get());
        if (configure) configure(*t);
        scene.addComponent(*e, std::move(c));
        return t;
    }
    BoxTrigger* box(Entity* e, Vec2 size, bool trigger = true) {
        return add<BoxTrigger>(e, [&](BoxTrigger& b) {
            b.size = size;
            b.isTrigger = trigger;
        });
    }
    CircleTrigger* circle(Entity* e, float radius, bool trigger = true) {
        return add<CircleTrigger>(e, [&](CircleTrigger& c) {
            c.radius = radius;
            c.isTrigger = trigger;
        });
    }
    ContactLog* logOn(Entity* e, std::string label, bool logStay = true) {
        return add<ContactLog>(e, [&](ContactLog& l) {
            l.label = std::move(label);
            l.logStay = logStay;
        });
    }
    void steps(int n, float dt = kDt) { frames(n, dt); }

    PhysicsWorld* world = nullptr;
};

}  // namespace pimpo::test
