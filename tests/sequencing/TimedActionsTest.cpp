// Timed and triggered object actions: events after a time, hiding and removal by time or contact,
// clearing a locked spot, and configured copies under several parents.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "sequencing/AnimationPro.h"
#include "sequencing/DeactiveObjectsByTime.h"
#include "sequencing/DestroyByTime.h"
#include "sequencing/DestroyCollided.h"
#include "sequencing/DestroyObjects.h"
#include "sequencing/EventByTime.h"
#include "sequencing/InstantiateByIndex.h"
#include "tests/physics/PhysicsFixture.h"

namespace pimpo::test {
namespace {

// Adds a counter whose calls are kept as scene times, so a test can check when an event fired and
// not just how often.
class TimedActionsTest : public PhysicsTest {
protected:
    // The callback captures the fixture and writes to `fired`, so it relies on the fixture
    // outliving the scene's frames.
    TimedActionsTest() {
        counter = addProbe(scene.createEntity("Counter"), "count", [this](Probe& p) {
            p.whenOp = [this](Probe&) { fired.push_back(scene.time().time); };
        });
    }
    // Each list calls the same counter, so two timers running together would mix their times in
    // `fired`.
    EventList countList() {
        EventList l;
        bind(l, *counter, "Op");
        return l;
    }
    Probe* counter;
    std::vector<double> fired;  // scene times of the counter's calls
};

// The looping timer is checked first, then a single-shot one in the same scene. Exact comparison
// of the times works because multiples of 0.25 have an exact binary form.
TEST_F(TimedActionsTest, EventByTimeLoopsOrFiresOnceAndDisables) {
    Entity* e = scene.createEntity("Timer");
    auto* timer = scene.addComponent<EventByTime>(*e);
    timer->time = 2;
    timer->loop = true;
    timer->events = countList();
    frames(25);  // 6.25 s in steps of 0.25
    EXPECT_EQ(fired, (std::vector<double>{2, 4, 6}));

    fired.clear();
    Entity* once = scene.createEntity("Once");
    auto* single = scene.addComponent<EventByTime>(*once);
    single->time = 2;
    single->events = countList();
    // The scene already stands at 6.25 s, so the second timer is due at 8.25 and not at 2.
    const double t0 = scene.time().time;
    // Left running, the looping timer would fire again at 8 and add its own time to the record.
    timer->setEnabled(false);
    // Four seconds, twice the configured time, so a timer that wrongly repeated would be caught.
    frames(16);
    EXPECT_EQ(fired, (std::vector<double>{t0 + 2}));
    EXPECT_FALSE(single->enabled());
    // Enabling does not restart the countdown, so one update is enough for a second call.
    single->setEnabled(true);
    frames(1);
    EXPECT_EQ(fired.size(), 2u) << "its countdown is spent: it fires at its next update";
}

// The limit has to be passed, not just reached: 12 updates of 0.25 s make exactly 3 s and the
// entity is still shown, and the 13th hides it.
TEST_F(TimedActionsTest, DeactiveObjectsByTimeHidesAfterEveryActivation) {
    Entity* e = scene.createEntity("Bubble");
    scene.addComponent<DeactiveObjectsByTime>(*e)->time = 3;
    frames(12);
    EXPECT_TRUE(e->activeSelf()) << "3 s is not yet past";
    frames(1);
    EXPECT_FALSE(e->activeSelf());
    // Two seconds spent hidden must not count towards the next period, which again lasts 12 full
    // updates.
    frames(8);
    e->setActive(true);
    frames(12);
    EXPECT_TRUE(e->activeSelf());
    frames(1);
    EXPECT_FALSE(e->activeSelf()) << "3 s after the second activation";
}

// With a time of 1 the entity survives four updates, 1 s of scene time, and goes in the fifth,
// since the first update only starts the count.
TEST_F(TimedActionsTest, DestroyByTimeCountsFromItsFirstFrame) {
    Entity* e = scene.createEntity("Puff");
    scene.addComponent<DestroyByTime>(*e)->time = 1;
    // A reference turns false once its entity is destroyed; the raw pointer could not be tested
    // after that.
    const EntityRef ref(e);
    frames(4);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
}

// Three rows: a matching tag that removes both, a matching tag that removes only the other object,
// and a tag that does not match, where both flags are set and still nothing may go.
TEST_F(TimedActionsTest, DestroyCollidedRemovesBothOnAMatchingContact) {
    struct Case {
        const char* tag;
        bool self, other;
    };
    for (const Case c : {Case{"germTag", true, true}, Case{"germTag", false, true},
                         Case{"otherTag", true, true}}) {
        SCOPED_TRACE(c.tag);
        // Starts well apart from the germ, so the contact begins only when the brush is moved
        // later and not at creation.
        Entity* brush = entity("brush", {100, 0});
        box(brush, {10, 10});
        add<DestroyCollided>(brush, [&](DestroyCollided& d) {
            d.tag = c.tag;
            d.destroyThis = c.self;
            d.destroyCollidedObject = c.other;
        });
        Entity* germ = entity("germ", {0, 0});
        box(germ, {10, 10});
        // Taken before the contact, because either entity may be gone when the results are read.
        const EntityRef b(brush), g(germ);
        steps(2);
        brush->setLocalPosition({0, 0, 0});
        steps(2);
        const bool match = std::string(c.tag) == "germTag";
        EXPECT_EQ(bool(b), !(match && c.self));
        EXPECT_EQ(bool(g), !(match && c.other));
        // Whatever survived is cleared away, as the next row puts new boxes in the same places and
        // an old one would add contacts.
        scene.destroy(b.get());
        scene.destroy(g.get());
        steps(1);
    }
}

// The arrival condition stays true over several frames before the piece is removed. The star must
// be made on the first of them only, not once per frame.
TEST_F(TimedActionsTest, DestroyObjectsMakesOneStarThoughTheArrivalHoldsForFrames) {
    Entity* spot = scene.createEntity("Spot");
    spot->setLocalPosition({5, 5, 0});
    Entity* lock = scene.createEntity("Lock");
    Entity* star = scene.createEntity("Star");
    star->setActive(false);
    // A rotation on the original makes it visible that the copy is made unrotated, as checked
    // below.
    star->setLocalEuler({0, 0, 30});
    Entity* piece = scene.createEntity("Piece");
    auto* d = scene.addComponent<DestroyObjects>(*piece);
    d->positionn = EntityRef(spot);
    d->lock_panel = EntityRef(lock);
    d->starParticle = EntityRef(star);
    // The spot and the piece are both destroyed at the end, so they are watched through
    // references.
    const EntityRef spotRef(spot), pieceRef(piece);
    frames(2, 0.02f);
    EXPECT_TRUE(lock->activeSelf()) << "not arrived";
    piece->setLocalPosition({5, 5, 0});
    for (int i = 0; i < 4; ++i) frames(1, 0.02f);  // 0.08 s: still standing, checked every frame
    ASSERT_TRUE(pieceRef);
    EXPECT_FALSE(lock->activeSelf());
    int stars = 0;
    for (Entity* r : scene.roots()) {
        // The copy carries the same name as the original, so the original has to be left out by
        // its address.
        if (r != star && r->name() == "Star") {
            ++stars;
            EXPECT_EQ(r->worldPosition(), (Vec3{5, 5, 0}));
            EXPECT_EQ(r->localEuler(), (Vec3{0, 0, 0}));
        }
    }
    EXPECT_EQ(stars, 1);
    // Brings the time since arrival to 0.12 s. The piece was still there at 0.08 s, so the removal
    // falls between the two, and it takes the spot along.
    frames(2, 0.02f);
    EXPECT_FALSE(pieceRef);
    EXPECT_FALSE(spotRef);
}

// Three parents and one original with a child, both carrying probes, so a test can tell which
// components reached the copies and whether they ever ran.
class InstantiateTest : public SceneTest {
protected:
    InstantiateTest() {
        registry.add<AnimationPro>();
        for (const char* n : {"A", "B", "C"}) {
            Entity* p = scene.createEntity(n);
            // The parents stand at x = 0, 100 and 200. A copy placed in scene coordinates would
            // get a different local position under each, so equal anchored positions prove local
            // placement.
            p->setLocalPosition({float(100 * parents.size()), 50, 0});
            scene.addComponent<UiRect>(*p);
            parents.push_back(EntityRef(p));
        }
        original = scene.createEntity("Sticker");
        // Far from the recorded position, so a copy that kept the original's place would be
        // noticed.
        original->setLocalPosition({-300, 0, 0});
        scene.addComponent<UiRect>(*original);
        scene.addComponent<Image>(*original);
        scene.addComponent<AnimationPro>(*original);
        addProbe(original, "orig");
        Entity* child = scene.createEntity("Shine", original);
        scene.addComponent<UiRect>(*child);
        scene.addComponent<Image>(*child);
        addProbe(child, "child");
        maker = scene.addComponent<InstantiateByIndex>(*scene.createEntity("Maker"));
        // Lets the originals' probes write their first lines, which are then thrown away. Later
        // calls of take() see only what the test itself caused.
        frames(1);
        take();
    }
    // A record that differs from others only by its number; tests change single fields afterwards.
    Instantiate record(int index) {
        Instantiate r;
        r.index = index;
        r.obj = EntityRef(original);
        r.position = {10, 20, 99};
        r.scale = {0.5f, 0.5f, 1};
        r.parents = parents;
        return r;
    }
    std::vector<EntityRef> parents;
    Entity* original;
    InstantiateByIndex* maker;
};

TEST_F(InstantiateTest, OneCopyUnderEachParentAtTheSamePlaceInIt) {
    // The second record has the same parents, so a call that ignored the number would leave two
    // children under each.
    maker->instantiate = {record(1), record(2)};
    maker->CreateEntity(1);
    for (const EntityRef& p : parents) {
        // Has to hold before the first child is fetched.
        ASSERT_EQ(p->childCount(), 1) << p->name();
        Entity* copy = p->child(0);
        EXPECT_EQ(copy->get<UiRect>()->anchoredPosition(), (Vec2{10, 20}));
        EXPECT_EQ(copy->localScale(), (Vec3{0.5f, 0.5f, 1}));
        EXPECT_NE(copy->get<AnimationPro>(), nullptr);
        EXPECT_TRUE(copy->child(0)->get<Image>()->raycastTarget);
    }
    maker->CreateEntity(7);
    EXPECT_EQ(parents[0]->childCount(), 1) << "a number no record has creates nothing";
}

// The first record strips everything but the visible parts, on the child too; the second drops one
// component type and must keep the Probe.
TEST_F(InstantiateTest, FiltersLeaveComponentsOutOfTheCopy) {
    Instantiate visual = record(1);
    visual.removeAllComponent = true;
    visual.offRaycastTarget = true;
    Instantiate noPro = record(2);
    noPro.removeAnimationPro = true;
    noPro.parents = {parents[0]};
    maker->instantiate = {visual, noPro};

    maker->CreateEntity(1);
    for (const EntityRef& p : parents) {
        Entity* copy = p->child(0);
        EXPECT_EQ(copy->components().size(), 2u) << "UiRect and Image only";
        EXPECT_EQ(copy->get<AnimationPro>(), nullptr);
        EXPECT_FALSE(copy->get<Image>()->raycastTarget);
        EXPECT_FALSE(copy->child(0)->get<Image>()->raycastTarget);
        EXPECT_EQ(copy->child(0)->components().size(), 2u);
    }
    // A Probe that was first copied and then removed would have left an awake line, so the absence
    // of one shows it was left out from the start.
    for (const std::string& l : take())
        EXPECT_EQ(l.find("awake"), std::string::npos) << "a left-out Probe never ran: " << l;

    maker->CreateEntity(2);
    // Index 1, because the first parent already holds the copy made from the other record.
    Entity* copy = parents[0]->child(1);
    EXPECT_EQ(copy->get<AnimationPro>(), nullptr);
    EXPECT_NE(copy->get<Probe>(), nullptr);
}

// Both records share number 1, so a single call tries both. Two log lines mean that the first
// failure did not keep the second record from being handled.
TEST_F(InstantiateTest, NoOriginalOrNoParentsLogsAndMakesNothing) {
    Instantiate none = record(1);
    none.obj = {};
    Instantiate orphan = record(1);
    orphan.parents.clear();
    maker->instantiate = {none, orphan};
    const size_t before = scene.entityCount();
    maker->CreateEntity(1);
    EXPECT_EQ(scene.entityCount(), before);
    EXPECT_EQ(take().size(), 2u);
}

}  // namespace
}  // namespace pimpo::test
