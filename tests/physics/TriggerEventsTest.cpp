// Contact events of trigger areas: who hears them, when, and what happens when hooks change the
// scene while they are delivered.
#include <algorithm>

#include "platform/ui/UiRect.h"
#include "tests/physics/PhysicsFixture.h"

namespace pimpo::test {
namespace {

// Compares whole lines, so a count for "gate" does not take in the lines of "gate-off".
long count(const Lines& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

using TriggerEvents = PhysicsTest;

// One moving body passes through a still trigger area. Each listener must get one enter, then its
// stays, then one exit, and both sides must hear the same number of stays.
TEST_F(TriggerEvents, BodyCrossingASensorBeginsAndEndsOnBothSides) {
    Entity* gate = entity("Gate", {0, 0});
    box(gate, {1, 1});
    logOn(gate, "gate");
    logOn(gate, "gate-off")->setEnabled(false);  // disabled Scripts hear contacts too
    Entity* ball = entity("Ball", {-3, 0});
    circle(ball, 0.25f, false);
    logOn(ball, "ball");
    add<RigidBody>(ball, [](RigidBody& b) {
        b.gravityScale = 0;
        // 4 units a second is 0.0625 a step, so the ball reaches x = -0.75 after 36 steps and x =
        // 0.75 after 60.
        b.setVelocity({4, 0});
    });

    steps(128);  // 2 s: from x = -3 to x = 5
    const Lines l = take();
    EXPECT_NEAR(ball->worldPosition().x, 5, 0.01);
    for (const auto& [self, other] : {std::pair{"gate", "Ball#BallTag"},
                                      {"gate-off", "Ball#BallTag"},
                                      {"ball", "Gate#GateTag"}}) {
        SCOPED_TRACE(self);
        const std::string prefix = std::string(self) + ":";
        EXPECT_EQ(count(l, prefix + "enter " + other), 1);
        EXPECT_EQ(count(l, prefix + "exit " + other), 1);
        // Overlapping while |x| < 0.75: 0.375 s, 24 steps, the first of which is the enter.
        EXPECT_NEAR(count(l, prefix + "stay " + other), 23, 1);
        const auto enter = std::find(l.begin(), l.end(), prefix + "enter " + other);
        const auto exit = std::find(l.begin(), l.end(), prefix + "exit " + other);
        const auto firstStay = std::find(l.begin(), l.end(), prefix + "stay " + other);
        // base() of a reverse iterator points one past the element it found, hence the - 1 to get
        // a forward iterator to the last stay.
        const auto lastStay = std::find(l.rbegin(), l.rend(), prefix + "stay " + other).base() - 1;
        // Enter and exit occur once each, so these two comparisons are enough to put every stay
        // between them.
        EXPECT_TRUE(enter < firstStay && lastStay < exit);
    }
    EXPECT_EQ(count(l, "gate:stay Ball#BallTag"), count(l, "ball:stay Gate#GateTag"));
    EXPECT_EQ(world->overlapCount(), 0u);
}

// Interface elements under a canvas-like parent, moved every way but by physics. A is a tall bar
// sized by its UiRect, B a circle 300 canvas units to its right.
TEST_F(TriggerEvents, AreasMovedByTransformMeet) {
    // move gets all four entities, and each case uses those it needs. Before the move A reaches to
    // x = 50 and B, of radius 40, starts at 260, in canvas units.
    struct Case {
        const char* name;
        std::function<void(Entity* a, Entity* b, Entity* holder, Entity* dock)> move;
    };
    const Case cases[] = {
        {"local position",
         [](Entity*, Entity* b, Entity*, Entity*) {
             // B now spans 20 to 100 and meets A's right edge at 50.
             b->setLocalPosition({60, 0, 0});
         }},
        {"world position",
         [](Entity* a, Entity* b, Entity*, Entity*) { b->setWorldPosition(a->worldPosition()); }},
        {"parent moved",
         [](Entity*, Entity*, Entity* holder, Entity*) {
             // B keeps its local 300 and lands at 300 - 250 = 50, although its own transform is
             // not touched.
             holder->setLocalPosition({-250, 0, 0});
         }},
        {"re-parented",
         [](Entity*, Entity* b, Entity*, Entity* dock) { b->setParent(dock, false); }},
        {"rotated",
         [](Entity* a, Entity*, Entity*, Entity*) {
             // The long side now lies flat and reaches 560 / 2 = 280, past B's edge at 260.
             a->setLocalEuler({0, 0, 90});
         }},
        {"scaled",
         [](Entity* a, Entity*, Entity*, Entity*) {
             // 50 * 6 = 300, past B's edge at 260.
             a->setLocalScale({6, 1, 1});
         }},
        {"rectangle widened",
         [](Entity* a, Entity*, Entity*, Entity*) {
             // Half of 540 is 270, just past 260. No transform changes here, so the area has to
             // follow the size of the rectangle as well.
             a->get<UiRect>()->sizeDelta = {540, 560};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* canvas = entity("Canvas", {0, 0});
        canvas->setLocalScale({10.0f / 1080, 10.0f / 1080, 1});
        Entity* a = entity("A", {0, 0}, canvas);
        add<UiRect>(a, [](UiRect& r) { r.sizeDelta = {100, 560}; });
        // Size zero leaves the extent to the UiRect, which the last case depends on.
        box(a, {0, 0});
        logOn(a, "a");
        Entity* holder = entity("Holder", {0, 0}, canvas);
        Entity* b = entity("B", {300, 0}, holder);
        circle(b, 40);
        logOn(b, "b");
        Entity* dock = entity("Dock", {-300, 0}, canvas);

        steps(1);
        // Shows that the two are apart at first, so the enter below can only come from the move.
        EXPECT_EQ(take(), Lines{});
        c.move(a, b, holder, dock);
        steps(1);
        EXPECT_EQ(sorted(take()), (Lines{"a:enter B#BTag", "b:enter A#ATag"}));
        // Takes A, B, Holder and Dock along with it, wherever B hangs by now. The step carries the
        // removal out, and take drops what it logged.
        scene.destroy(canvas);
        steps(1);
        take();
    }
}

TEST_F(TriggerEvents, StayEveryStepAndNothingWhileTimeStands) {
    Entity* a = entity("A", {0, 0});
    box(a, {1, 1});
    logOn(a, "a");
    Entity* b = entity("B", {0.5f, 0});
    circle(b, 0.5f);
    logOn(b, "b");

    steps(1);
    EXPECT_EQ(sorted(take()), (Lines{"a:enter B#BTag", "b:enter A#ATag"}));
    steps(3);
    EXPECT_EQ(sorted(take()), (Lines{"a:stay B#BTag", "a:stay B#BTag", "a:stay B#BTag",
                                     "b:stay A#ATag", "b:stay A#ATag", "b:stay A#ATag"}));
    scene.setTimeScale(0);
    steps(3);
    // Moved apart while time stands: the exit must wait for the first step that runs again, and
    // then come in place of a stay.
    b->setLocalPosition({5, 0, 0});
    steps(3);
    EXPECT_EQ(take(), Lines{});
    scene.setTimeScale(1);
    steps(1);
    EXPECT_EQ(sorted(take()), (Lines{"a:exit B#BTag", "b:exit A#ATag"}));
}

// A's enter hook changes the scene while the contacts of the step are being delivered.
TEST_F(TriggerEvents, HooksChangingTheSceneDuringDelivery) {
    // firstStep holds the lines of the step in which the hook runs, secondStep those of the step
    // after. Both sides still hear the enter in every case; what the hook did shows one step
    // later.
    struct Case {
        const char* name;
        std::function<void(PhysicsTest&, Entity* a, Entity* b)> onEnter;
        Lines firstStep, secondStep;  // sorted
    };
    // Makes an entity with a unit trigger area and a log labelled with its name in lower case, so
    // "A" writes lines that begin with "a:". It works on the fixture passed in, which lets a hook
    // call it too.
    auto make = [](PhysicsTest& t, const char* name, Vec2 at) {
        Entity* e = t.entity(name, at);
        t.box(e, {1, 1});
        std::string label(name);
        std::transform(label.begin(), label.end(), label.begin(), ::tolower);
        t.logOn(e, label);
        return e;
    };
    // Shared by all cases: a change made by A's hook must not take away B's enter from the same
    // step.
    const Lines bothEnter{"a:enter B#BTag", "b:enter A#ATag"};
    const Case cases[] = {
        {"destroys the other",
         [](PhysicsTest& t, Entity*, Entity* b) { t.scene.destroy(b); },
         bothEnter,
         {"a:exit (gone)#BTag"}},
        {"destroys its own entity",
         [](PhysicsTest& t, Entity* a, Entity*) { t.scene.destroy(a); },
         bothEnter,
         {"b:exit (gone)#ATag"}},
        {"destroys both",
         [](PhysicsTest& t, Entity* a, Entity* b) { t.scene.destroy(a), t.scene.destroy(b); },
         bothEnter,
         {}},
        {"disables the other's area",
         [](PhysicsTest&, Entity*, Entity* b) { b->get<BoxTrigger>()->setEnabled(false); },
         bothEnter,
         {"a:exit B#BTag", "b:exit A#ATag"}},
        {"destroys the other's area",
         [](PhysicsTest& t, Entity*, Entity* b) { t.scene.destroy(b->get<BoxTrigger>()); },
         bothEnter,
         {"a:exit B#BTag", "b:exit A#ATag"}},
        {"deactivates its own entity",
         [](PhysicsTest&, Entity* a, Entity*) { a->setActive(false); },
         bothEnter,
         {"b:exit A#ATag"}},
        {"adds an area over both",
         [make](PhysicsTest& t, Entity*, Entity*) {
             // C spans -0.25 to 0.75 and so overlaps both A and B. It is made during delivery, so
             // its own enters come with the next step, beside the stays of the old pair.
             make(t, "C", {0.25f, 0});
         },
         bothEnter,
         {"a:enter C#CTag", "a:stay B#BTag", "b:enter C#CTag", "b:stay A#ATag", "c:enter A#ATag",
          "c:enter B#BTag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* a = make(*this, "A", {0, 0});
        Entity* b = make(*this, "B", {0.5f, 0});
        // The clean-up asks these instead of a and b, because a case may have destroyed the
        // entities by then.
        EntityRef refA(a), refB(b);
        // The check on the other entity keeps the change to one run: in the last case A also
        // enters C in the second step, and would otherwise make another C.
        a->get<ContactLog>()->whenEnter = [&, a, b](ContactLog&, const ContactEvent& e) {
            if (e.other == b) c.onEnter(*this, a, b);
        };
        steps(1);
        EXPECT_EQ(sorted(take()), c.firstStep);
        steps(1);
        EXPECT_EQ(sorted(take()), sorted(c.secondStep));
        // C is looked up by name since only the last case makes it, inside its hook.
        for (Entity* e : {refA.get(), refB.get(), scene.find("C")}) scene.destroy(e);
        steps(1);
        take();
    }
}

// Whichever of the two hears the enter first deactivates the other, which then hears nothing.
TEST_F(TriggerEvents, AnEntityDeactivatedDuringDeliveryHearsNoMore) {
    Entity* a = entity("A", {0, 0});
    box(a, {1, 1});
    Entity* b = entity("B", {0.5f, 0});
    box(b, {1, 1});
    // Both get the same hook, each aimed at the other, so the test does not depend on which of
    // them is served first.
    for (auto [self, other] : {std::pair{a, b}, {b, a}}) {
        logOn(self, self->name())->whenEnter = [other](ContactLog&, const ContactEvent&) {
            other->setActive(false);
        };
    }
    steps(1);
    const Lines first = take();
    // Stops the test here if the count is wrong, because the lines below read first[0].
    ASSERT_EQ(first.size(), 1u);
    const bool aFirst = first[0] == "A:enter B#BTag";
    EXPECT_TRUE(aFirst || first[0] == "B:enter A#ATag");
    steps(1);
    // The inactive one stays silent. The exit still carries its name, since it was deactivated and
    // not destroyed.
    EXPECT_EQ(take(), Lines{aFirst ? "A:exit B#BTag" : "B:exit A#ATag"});
}

// After A and B overlap, A stops taking part; where it can, it takes part again.
TEST_F(TriggerEvents, AnAreaThatStopsTakingPartEndsItsContacts) {
    // stop is called between steps, not from a hook. Whether A hears its own exit depends on what
    // stopped: with only the area gone its log still listens, with the entity or its parent
    // inactive it does not.
    struct Case {
        const char* name;
        std::function<void(PhysicsTest&, Entity* a)> stop;
        std::function<void(Entity* a)> resume;  // empty: A cannot come back
        Lines nextTwoSteps;
    };
    const Case cases[] = {
        {"area disabled",
         [](PhysicsTest&, Entity* a) { a->get<BoxTrigger>()->setEnabled(false); },
         [](Entity* a) { a->get<BoxTrigger>()->setEnabled(true); },
         {"a:exit B#BTag", "b:exit A#ATag"}},
        {"entity deactivated",
         [](PhysicsTest&, Entity* a) { a->setActive(false); },
         [](Entity* a) { a->setActive(true); },
         {"b:exit A#ATag"}},
        {"parent deactivated",
         [](PhysicsTest&, Entity* a) { a->parent()->setActive(false); },
         [](Entity* a) { a->parent()->setActive(true); },
         {"b:exit A#ATag"}},
        // Removals happen after the physics step of their frame: one more stay, then the exit.
        {"area removed",
         [](PhysicsTest& t, Entity* a) { t.scene.destroy(a->get<BoxTrigger>()); },
         {},
         {"a:exit B#BTag", "a:stay B#BTag", "b:exit A#ATag", "b:stay A#ATag"}},
        {"entity removed",
         [](PhysicsTest& t, Entity* a) { t.scene.destroy(a); },
         {},
         {"a:stay B#BTag", "b:exit (gone)#ATag", "b:stay A#ATag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent is there for the case that deactivates it, and it lets the clean-up remove A
        // without naming it, as A may already be gone.
        Entity* holder = entity("Holder", {0, 0});
        Entity* a = entity("A", {0, 0}, holder);
        box(a, {1, 1});
        logOn(a, "a");
        Entity* b = entity("B", {0.5f, 0});
        circle(b, 0.5f);
        logOn(b, "b");
        // The first step enters and the second stays, so the contact is well under way when A
        // stops.
        steps(2);
        take();

        c.stop(*this, a);
        steps(2);
        EXPECT_EQ(sorted(take()), c.nextTwoSteps);
        EXPECT_EQ(world->overlapCount(), 0u);
        if (c.resume) {
            c.resume(a);
            steps(1);
            // Taking part again counts as a new contact: an enter comes first, not a further stay.
            EXPECT_EQ(sorted(take()), (Lines{"a:enter B#BTag", "b:enter A#ATag"}));
        }
        scene.destroy(holder);
        scene.destroy(b);
        steps(1);
        take();
        // An area left behind here would meet those of the next case, which stand in the same
        // place.
        EXPECT_EQ(world->areaCount(), 0u);
    }
}

TEST_F(TriggerEvents, AnInactiveEntityTakesPartInNothing) {
    Entity* a = entity("A", {0, 0});
    // Deactivated before the area and the log are added, so both are created on an inactive entity
    // and must start work only when it becomes active.
    a->setActive(false);
    box(a, {1, 1});
    logOn(a, "a");
    Entity* b = entity("B", {0, 0});
    box(b, {1, 1});
    logOn(b, "b");
    steps(3);
    EXPECT_EQ(take(), Lines{});
    // Only B's area is counted.
    EXPECT_EQ(world->areaCount(), 1u);
    a->setActive(true);
    steps(1);
    EXPECT_EQ(sorted(take()), (Lines{"a:enter B#BTag", "b:enter A#ATag"}));
}

TEST_F(TriggerEvents, SolidShapesWithoutBodiesDoNotMeetButTriggersMeetThem) {
    Entity* wall = entity("Wall", {0, 0});
    box(wall, {1, 1}, false);
    logOn(wall, "wall");
    Entity* crate = entity("Crate", {0.5f, 0});
    box(crate, {1, 1}, false);
    logOn(crate, "crate");
    steps(2);
    EXPECT_EQ(take(), Lines{});
    // Wall and Crate overlap between x = 0 and 0.5 without a word. The zone spans -0.25 to 0.75
    // and meets both, and each solid shape hears of it as well.
    Entity* zone = entity("Zone", {0.25f, 0});
    circle(zone, 0.5f);
    logOn(zone, "zone", false);
    steps(1);
    EXPECT_EQ(sorted(take()), (Lines{"crate:enter Zone#ZoneTag", "wall:enter Zone#ZoneTag",
                                     "zone:enter Crate#CrateTag", "zone:enter Wall#WallTag"}));
}

// Persistent entities keep their areas and contacts when the content is replaced; pairs with the
// old content end without events.
TEST_F(TriggerEvents, ReplacingTheContentKeepsPersistentAreas) {
    Entity* keeper = entity("Keeper", {0, 0});
    box(keeper, {1, 1});
    logOn(keeper, "keeper", false);
    scene.keepAcrossLoads(keeper);
    Entity* friendly = entity("Friend", {0.5f, 0});
    box(friendly, {1, 1});
    logOn(friendly, "friend", false);
    scene.keepAcrossLoads(friendly);
    // Spans -1 to 0 and so overlaps the Keeper, which gives the load a pair to end that a
    // persistent log could hear.
    Entity* old = entity("Old", {-0.5f, 0});
    box(old, {1, 1});
    steps(1);
    take();
    // Set to something other than the default, so that the check after the load can tell that
    // gravity was put back.
    world->setGravity({0, 3});

    Prototype next;
    addProtoEntity(next, "Fresh");
    scene.load(std::move(next), {"next", "", 1});
    EXPECT_EQ(world->gravity(), PhysicsWorld::kDefaultGravity);
    steps(2);
    // No exit for the old entity and no second enter between the two that stay. Their logs leave
    // out stay lines, so silence is right even though they still overlap.
    EXPECT_EQ(take(), Lines{});
    EXPECT_EQ(world->areaCount(), 2u);
    EXPECT_EQ(world->overlapCount(), 1u);
    // The pair that was carried over must still end in the normal way, with an exit on each side.
    friendly->setLocalPosition({5, 0, 0});
    steps(1);
    EXPECT_EQ(sorted(take()),
              (Lines{"friend:exit Keeper#KeeperTag", "keeper:exit Friend#FriendTag"}));
}

}  // namespace
}  // namespace pimpo::test
