// Copies of live subtrees, Templates and content replacement.
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// Builds small trees of Probes, copies them or loads a new scene over them, and then checks
// references, placement and the log. The copy tests start from a live subtree or from a Prototype
// wrapped as a Template, and look at whether references inside the tree lead to the new copy. The
// load tests mark roots as persistent and check what survives. Probes write their hooks to a
// shared log that take() returns and empties, so a test calls it before the step it wants to
// observe.
Routine tickEveryFrame(Probe& p) {
    for (;;) {
        p.record("tick");
        co_await nextFrame();
    }
}

class CopyAndLoadTest : public SceneTest {
protected:
    // Root (tag "unit", at (1, 2)) > Child (inactive). The root's Probe points at the child's,
    // at an outside entity, and binds "Mark 5" on the child's Probe; the child's Probe is
    // disabled and points back at the root.
    struct Original {
        Entity* root;
        Entity* child;
        Entity* outside;
        Probe* rootProbe;
        Probe* childProbe;
    };
    // The child's Probe is created before the root's because the root's peer and its bound call
    // both need it.
    Original makeOriginal() {
        Original o{};
        o.outside = scene.createEntity("Outside");
        o.root = scene.createEntity("Root");
        o.root->setTag("unit");
        o.root->setLocalPosition({1, 2, 0});
        o.child = scene.createEntity("Child", o.root);
        o.child->setActive(false);
        o.childProbe = addProbe(o.child, "child", [&](Probe& p) {
            p.target = EntityRef(o.root);
            p.setEnabled(false);
        });
        o.rootProbe = addProbe(o.root, "root", [&](Probe& p) {
            p.value = 7;
            p.peer = o.childProbe;
            p.target = EntityRef(o.outside);
            bind(p.onOp, *o.childProbe, "Mark", 5);
        });
        o.rootProbe->calls = 3;  // internal state, not copied
        return o;
    }
};

TEST_F(CopyAndLoadTest, CopyTakesConfiguredValuesAndPointsInsideReferencesAtTheCopies) {
    const Original o = makeOriginal();
    Entity* holder = scene.createEntity("Holder");
    // The offset shows which placement is copied: the copy keeps the local position (1, 2, 0)
    // under Holder and does not keep the original's world position.
    holder->setLocalPosition({100, 0, 0});
    Entity* copy = scene.instantiate(*o.root, holder);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->childCount(), 1);
    Entity* copyChild = copy->child(0);
    auto* rootCopy = copy->get<Probe>();
    auto* childCopy = copyChild->get<Probe>();
    ASSERT_TRUE(rootCopy && childCopy);

    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->name(), "Root");
    EXPECT_EQ(copy->tag(), "unit");
    EXPECT_EQ(copy->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_FALSE(copyChild->activeSelf());
    EXPECT_EQ(rootCopy->label, "root");
    EXPECT_EQ(rootCopy->value, 7);
    EXPECT_EQ(rootCopy->calls, 0);
    EXPECT_FALSE(childCopy->enabled());

    // References to something inside the copied tree move to the matching copy, while the one to
    // Outside keeps its target.
    EXPECT_EQ(rootCopy->peer.get(), childCopy);
    EXPECT_EQ(childCopy->target.get(), copy);
    EXPECT_EQ(rootCopy->target.get(), o.outside);
    // The bound call must follow the same rule: op() on the copy marks the copied child with 5 and
    // leaves the original child at 0. It arrives although that child is inactive and its Probe
    // disabled.
    rootCopy->op();
    EXPECT_EQ(childCopy->lastMark, 5);
    EXPECT_EQ(o.childProbe->lastMark, 0);
    // The original is untouched.
    EXPECT_EQ(o.rootProbe->peer.get(), o.childProbe);
    EXPECT_EQ(o.childProbe->target.get(), o.root);
}

TEST_F(CopyAndLoadTest, ACopyIntoItsOwnSubtreeIsRefusedWithALogLine) {
    const Original o = makeOriginal();
    // Drops the lines logged while building the tree, so that exactly the two refusals are counted
    // below.
    take();
    const size_t before = scene.entityCount();
    for (Entity* into : {o.root, o.child}) {
        SCOPED_TRACE(into->name());
        EXPECT_EQ(scene.instantiate(*o.root, into), nullptr);
    }
    // A refusal must leave no partly built entities behind.
    EXPECT_EQ(scene.entityCount(), before);
    const std::vector<std::string> seen = take();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("cannot be copied into its own subtree"), std::string::npos) << seen[0];
    // Beside itself is fine.
    EXPECT_NE(scene.instantiate(*o.root, o.root->parent()), nullptr);
}

TEST_F(CopyAndLoadTest, TemplateCopiesAreIndependent) {
    // Unit (Probe -> the Gem's Probe) > Gem (Probe -> Unit). A Template is only read.
    Prototype p;
    const int unit = addProtoEntity(p, "Unit");
    const int gem = addProtoEntity(p, "Gem", unit);
    p.entities[size_t(gem)].position = {0, 1, 0};
    Probe* unitProbe = addProtoComponent<Probe>(p, unit);
    // Local references name their target by entity index and component index within the prototype,
    // here the first component of Gem.
    unitProbe->peer.makeLocal(uint32_t(gem), 0);
    unitProbe->value = 3;
    // The component index -1 makes this a reference to the Unit entity itself.
    addProtoComponent<Probe>(p, gem)->target.makeLocal(uint32_t(unit), -1);
    // The prototype is moved into the Template here, so its entities and references have to be
    // complete by now.
    const TemplateRef t = makeTemplate(std::move(p));

    Entity* parent = scene.createEntity("Parent");
    // Offset, turn and scale make local and world positions differ. Taken as local, (-4, 5, 0)
    // would be doubled to (-8, 10, 0) before the turn, so the check on worldPosition shows that
    // the argument is a world position.
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalEuler({0, 0, 90});
    parent->setLocalScale({2, 2, 2});
    Entity* first = scene.instantiate(t, parent);
    Entity* second = scene.instantiate(t, parent, Vec3{-4, 5, 0});
    for (Entity* u : {first, second}) {
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->parent(), parent);
        auto* probe = u->get<Probe>();
        EXPECT_EQ(probe->value, 3);
        ASSERT_NE(probe->peer.get(), nullptr);
        // Comparing with the copy's own child shows that the two copies do not share a Gem.
        EXPECT_EQ(&probe->peer->entity(), u->child(0));
        EXPECT_EQ(probe->peer->target.get(), u);
    }
    EXPECT_EQ(first->localPosition(), (Vec3{}));
    const Vec3 placed = second->worldPosition();
    EXPECT_NEAR(placed.x, -4, 1e-4);
    EXPECT_NEAR(placed.y, 5, 1e-4);
    // The shared prototype still holds local references.
    auto* stored = static_cast<const Probe*>(t.prototype->entities[0].components[0].get());
    EXPECT_TRUE(stored->peer.isLocal());
    EXPECT_FALSE(stored->attached());
}

TEST_F(CopyAndLoadTest, LoadReplacesAllButPersistentRoots) {
    int loads = 0;
    // The observer runs when the old content is already gone and the scene info names the new
    // level.
    scene.addLoadObserver([&](const Scene& s) {
        ++loads;
        EXPECT_EQ(s.info().name, "level");
        EXPECT_EQ(s.find("Old"), nullptr);
    });
    // Old content: Old > Keeper (moved out and kept, with its world placement), and Old's Probe.
    Entity* old = scene.createEntity("Old");
    old->setLocalPosition({5, 5, 0});
    old->setLocalScale({2, 2, 2});
    Entity* keeper = scene.createEntity("Keeper", old);
    keeper->setLocalPosition({1, 0, 0});
    Probe* kept = addProbe(keeper, "kept");
    Probe* gone = addProbe(old, "gone");
    // Persistence applies to roots, so Keeper is detached from Old and takes over its world
    // placement: x = 5 + 2 * 1 = 7, with scale 2.
    scene.keepAcrossLoads(keeper);
    EXPECT_EQ(keeper->parent(), nullptr);
    EXPECT_EQ(keeper->worldPosition(), (Vec3{7, 5, 0}));
    EXPECT_EQ(keeper->lossyScale(), (Vec3{2, 2, 2}));
    // Both Probes get the same pending work, so a count of one call and one Routine after the load
    // means that the work of "gone" went with it. The 0.5 second call is still pending at the load
    // and comes due in the frame after it.
    for (Probe* p : {kept, gone}) {
        p->invoke("Op", 0.5f);
        p->startRoutine(tickEveryFrame(*p));
    }
    // The raw pointer must not be used once the load has destroyed the Probe. The Ref can still be
    // asked and then gives null.
    const Ref<Probe> goneRef(gone);
    scene.frame(kStep);
    take();

    Prototype level;
    addProtoComponent<Probe>(level, addProtoEntity(level, "Level"))->label = "level";
    // Called outside a frame, the load takes effect at once, which is why the log is checked
    // before another frame runs. "kept" logs nothing because it is neither disabled nor enabled
    // again.
    scene.load(std::move(level), {"level", "scenes/level.json", 2});
    EXPECT_EQ(take(), (Lines{"gone:disable", "gone:destroy", "level:awake", "level:enable"}));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(scene.info().buildIndex, 2);
    EXPECT_EQ(goneRef.get(), nullptr);
    EXPECT_EQ(scene.find("Old"), nullptr);
    EXPECT_EQ(scene.find("Keeper"), keeper);
    EXPECT_EQ(scene.pendingDelayedCalls(), 1u);
    EXPECT_EQ(scene.runningRoutines(), 1u);

    scene.frame(kStep);
    const Lines next = take();
    EXPECT_EQ(next, (Lines{"level:start", "kept:update", "level:update", "kept:Op", "kept:tick"}));
}

// The hook of the old content runs during the load and asks for the removal of a component and of
// a child entity, both under a persistent root. These requests must outlast the clearing of the
// old scene.
TEST_F(CopyAndLoadTest, RemovalsRequestedByTheOldContentStillReachPersistentEntities) {
    Entity* keep = scene.createEntity("Keep");
    Entity* doomed = scene.createEntity("Doomed", keep);
    const Ref<Probe> badge(addProbe(keep, "badge"));
    scene.keepAcrossLoads(keep);
    // The hook keeps references to badge and doomed, so these locals have to live until the load
    // has run it.
    addProbe(scene.createEntity("Old"), "old", [&](Probe& p) {
        p.whenDestroy = [&](Probe& self) {
            self.scene().destroy(badge.get());
            self.scene().destroy(doomed);
        };
    });
    scene.load(Prototype{}, {"empty", "", 0});
    // The requested removals are checked after a full frame, which includes the removal phase.
    scene.frame(kStep);
    EXPECT_EQ(badge.get(), nullptr);
    EXPECT_EQ(keep->findChild("Doomed"), nullptr);
    EXPECT_EQ(scene.roots(), std::vector<Entity*>{keep});
}

}  // namespace
}  // namespace pimpo::test
