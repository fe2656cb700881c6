// Script hooks (awake, enable/disable, start, update, destroy), handles and removal.
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// Pins down when Script hooks run, what they may do to the scene, and how long handles resolve.
// The tests build small trees of Probes, change them and run frames, then compare the logged
// "label:hook" lines. Within a frame, start comes before the updates, and a removal requested by
// destroy() waits for the phase after them, where disable and destroy run. The step tables share
// one scene, so each step starts from the state the previous one left, and reordering steps
// changes the expected lines.
class SceneLifecycleTest : public SceneTest {};

// Notes in awake what it could see of its batch: its peer must already exist and be bound.
class BatchWitness : public Script {
public:
    Ref<Probe> peer;
    bool peerSeen = false;
    std::string peerLabel;
    int awakeCount = 0;

    void awake() override {
        ++awakeCount;
        Probe* p = peer.get();
        // Checks the parent link as well as the pointer, so a peer that exists but is not yet
        // attached to the tree does not count as seen.
        peerSeen = p != nullptr && p->entity().parent() == &entity();
        if (p) peerLabel = p->label;
    }

    static void describe(TypeBuilder<BatchWitness>& t) {
        t.name("BatchWitness")
            .field("peer", &BatchWitness::peer)
            .internal("peerSeen", &BatchWitness::peerSeen)
            .internal("awakeCount", &BatchWitness::awakeCount);
    }
};

// Root (BatchWitness -> the child's Probe) > Child (Probe "kid").
Prototype witnessTree() {
    Prototype p;
    const int root = addProtoEntity(p, "Root");
    const int child = addProtoEntity(p, "Child", root);
    // The reference is written before the Probe is added, which works because it holds positions
    // rather than a pointer: the child's index and component 0, the first one the child gets.
    addProtoComponent<BatchWitness>(p, root)->peer.makeLocal(uint32_t(child), 0);
    addProtoComponent<Probe>(p, child)->label = "kid";
    return p;
}

TEST_F(SceneLifecycleTest, AwakeSeesTheWholeBatch) {
    enum class How { Load, Template, Copy };
    for (How how : {How::Load, How::Template, How::Copy}) {
        SCOPED_TRACE(int(how));
        // A fresh Scene for each way of creating the tree, so that find("Root") cannot meet the
        // tree of an earlier round.
        Scene s(scene.context());
        Entity* root = nullptr;
        if (how == How::Load) {
            s.load(witnessTree(), {"w", "w.json", 0});
            root = s.find("Root");
        } else {
            const TemplateRef t = makeTemplate(witnessTree());
            root = s.instantiate(t);
            // The copy is made from the live tree just instantiated, and root then points at the
            // copy, so the checks below concern the copy and not its source.
            if (how == How::Copy) root = s.instantiate(*root, s.createEntity("Holder"));
        }
        ASSERT_NE(root, nullptr);
        auto* w = root->get<BatchWitness>();
        ASSERT_NE(w, nullptr);
        // For a copy this says more than "awake ran": the source had already reached 1, so a count
        // carried over from it would give 2 here.
        EXPECT_EQ(w->awakeCount, 1);
        EXPECT_TRUE(w->peerSeen);
        // The label was set on the prototype, so awake must run after the field values of the
        // whole batch are in place, not just after the objects exist.
        EXPECT_EQ(w->peerLabel, "kid");
    }
}

TEST_F(SceneLifecycleTest, AwakeOnceThenEnableFollowsEnabledAndActiveInHierarchy) {
    Entity* parent = scene.createEntity("Parent");
    parent->setActive(false);
    Entity* child = scene.createEntity("Child", parent);
    // The Script is disabled before its entity ever becomes active, so the first step can show
    // awake without enable.
    Probe* c = addProbe(child, "c", [](Probe& p) { p.setEnabled(false); });
    EXPECT_EQ(take(), Lines{});  // nothing before the entity is active

    struct Step {
        const char* what;
        std::function<void()> act;
        Lines expected;
    };
    // Awake needs only an active entity; enable needs an enabled Script too. Hooks then fire only
    // when that combined state changes: disabling the Script under an inactive parent logs
    // nothing, and so does activating the child while its parent is still inactive. Awake never
    // appears a second time.
    const Step steps[] = {
        {"activate parent (Script disabled)", [&] { parent->setActive(true); }, {"c:awake"}},
        {"enable Script", [&] { c->setEnabled(true); }, {"c:enable"}},
        {"enable again", [&] { c->setEnabled(true); }, {}},
        {"deactivate parent", [&] { parent->setActive(false); }, {"c:disable"}},
        {"disable Script while inactive", [&] { c->setEnabled(false); }, {}},
        {"activate parent", [&] { parent->setActive(true); }, {}},
        {"enable Script", [&] { c->setEnabled(true); }, {"c:enable"}},
        {"deactivate child", [&] { child->setActive(false); }, {"c:disable"}},
        {"deactivate parent", [&] { parent->setActive(false); }, {}},
        {"activate child under inactive parent", [&] { child->setActive(true); }, {}},
        {"activate parent", [&] { parent->setActive(true); }, {"c:enable"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(take(), step.expected);
        // Checked after every step, including those that log nothing, so the reported state cannot
        // drift from the two flags it combines.
        EXPECT_EQ(c->isActiveAndEnabled(), c->enabled() && child->activeInHierarchy());
    }
}

TEST_F(SceneLifecycleTest, StartRunsOnceInTheFirstFrameTheScriptIsEnabledAndActive) {
    Entity* e = scene.createEntity("E");
    Probe* p = addProbe(e, "p", [](Probe& p) { p.setEnabled(false); });
    // Two frames pass with the Script disabled, and their lines are dropped together with the
    // awake, which an active entity gets even when its Script is disabled.
    frames(2);
    take();

    struct Step {
        const char* what;
        std::function<void()> act;
        Lines expected;  // lines of the act and of the frame after it
    };
    // Start waits until the Script is both enabled and active, then runs after enable and before
    // the first update of that frame. Disabling and enabling again brings back the updates but not
    // start.
    const Step steps[] = {
        {"still disabled", [] {}, {}},
        {"enabled while inactive",
         [&] {
             e->setActive(false);
             p->setEnabled(true);
         },
         {}},
        {"activated", [&] { e->setActive(true); }, {"p:enable", "p:start", "p:update"}},
        {"next frame", [] {}, {"p:update"}},
        {"disabled", [&] { p->setEnabled(false); }, {"p:disable"}},
        {"enabled again: no second start", [&] { p->setEnabled(true); }, {"p:enable", "p:update"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The act and the frame are read with one take(), so the order of lines between them is
        // checked too.
        step.act();
        scene.frame(kStep);
        EXPECT_EQ(take(), step.expected);
    }
}

TEST_F(SceneLifecycleTest, UpdatesFollowActivationAtOnceAndAcrossRemovals) {
    // a (first in the loop) switches b's parent off and on; c moves under an inactive parent;
    // z, removed, shifts every later Script down the update list.
    Entity* za = scene.createEntity("Z");
    Entity* ea = scene.createEntity("A");
    Entity* holder = scene.createEntity("Holder");
    Entity* eb = scene.createEntity("B", holder);
    Entity* off = scene.createEntity("Off");
    off->setActive(false);
    Entity* ec = scene.createEntity("C");
    addProbe(za, "z");
    // Hook a reads these flags on each update, so a step can choose what a does in its frame
    // without replacing the hook.
    bool switchOff = false, switchOn = false;
    addProbe(ea, "a", [&](Probe& p) {
        p.whenUpdate = [&](Probe&) {
            if (switchOff) holder->setActive(false);
            if (switchOn) holder->setActive(true);
        };
    });
    // The Probes are added in the order z, a, b, c, which is also their update order. Both
    // switching steps depend on a running before b.
    addProbe(eb, "b");
    addProbe(ec, "c");
    // Uses up the start hooks, so the steps below see only updates and state changes.
    frames(1);
    take();

    struct Step {
        const char* what;
        std::function<void()> act;
        Lines expected;  // lines of the act and of the frame after it
    };
    // When a switches the holder off, b is disabled in the middle of the loop and loses its update
    // in that same frame; when a switches it on, b still gets its update because the loop has not
    // reached it yet. Changes made outside the frame, such as moving c, log their hook before the
    // first update. The removed z updates once more before it goes.
    const Step steps[] = {
        {"all run", [] {}, {"z:update", "a:update", "b:update", "c:update"}},
        {"b's parent switched off by an earlier update",
         [&] { switchOff = true; },
         {"z:update", "a:update", "b:disable", "c:update"}},
        {"c moved under an inactive parent",
         [&] {
             // Stops a from switching the holder off again on each update; the holder itself stays
             // inactive until switchOn is set.
             switchOff = false;
             ec->setParent(off);
         },
         {"c:disable", "z:update", "a:update"}},
        {"z removed: the later Scripts keep their own state",
         [&] { scene.destroy(za); },
         {"z:update", "a:update", "z:disable", "z:destroy"}},
        {"after the removal", [] {}, {"a:update"}},
        {"b's parent switched on by an earlier update",
         [&] { switchOn = true; },
         {"a:update", "b:enable", "b:update"}},
        {"c's parent activated", [&] { off->setActive(true); },
         {"c:enable", "a:update", "b:update", "c:update"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        scene.frame(kStep);
        EXPECT_EQ(take(), step.expected);
    }
}

TEST_F(SceneLifecycleTest, HandlesResolveToNothingOnceTheTargetIsRemoved) {
    Entity* parent = scene.createEntity("Parent");
    Entity* child = scene.createEntity("Child", parent);
    Probe* p = addProbe(child, "p");
    const EntityRef parentRef(parent), childRef(child);
    const Ref<Probe> probeRef(p);
    // Taken by value now, because parent must not be read after the removal frame.
    const EntityId oldId = parent->id();

    scene.destroy(parent);
    // Until the removal phase everything is still there.
    EXPECT_TRUE(parent->removalPending());
    // Handles and lookup must keep working between the request and the removal, so code later in
    // the same frame can still use the objects.
    EXPECT_EQ(parentRef.get(), parent);
    EXPECT_EQ(probeRef.get(), p);
    EXPECT_EQ(scene.find("Parent/Child"), child);

    scene.frame(kStep);
    EXPECT_EQ(parentRef.get(), nullptr);
    // Only the parent was destroyed by name; the child and its Probe go with it, and their handles
    // must notice that.
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(probeRef.targetEntity(), nullptr);
    EXPECT_EQ(scene.find("Parent"), nullptr);
    EXPECT_EQ(scene.entityCount(), 0u);

    // New objects take the freed slots; the old handles still resolve to nothing.
    Entity* reborn = scene.createEntity("Reborn");
    Entity* rebornChild = scene.createEntity("RebornChild", reborn);
    Probe* q = addProbe(rebornChild, "q");
    // Two entity slots were freed and two entities are created, so either one may have the
    // parent's old slot. The test does not depend on the order of reuse.
    EXPECT_TRUE(reborn->id().index == oldId.index || rebornChild->id().index == oldId.index);
    // Only one component was removed, so here the slot must be exactly the same. The new handle
    // resolves while the old one with the same index does not, so a handle compares more than its
    // index.
    EXPECT_EQ(q->id().index, probeRef.index());
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(Ref<Probe>(q).get(), q);
}

TEST_F(SceneLifecycleTest, DestroyingInsideUpdateNeverCrashes) {
    // In one update loop: a destroys itself and C; b then reads c through its peer; c still runs.
    Entity* ea = scene.createEntity("A");
    Entity* eb = scene.createEntity("B");
    Entity* ec = scene.createEntity("C");
    int seenThroughPeer = 0;
    addProbe(ea, "a", [&](Probe& p) {
        p.whenUpdate = [&](Probe& self) {
            // The entity asks for its own removal while its hook is running. That works because
            // the object stays until the removal phase, after all updates.
            self.scene().destroy(&self.entity());
            self.scene().destroy(ec);
        };
    });
    Probe* b = addProbe(eb, "b", [&](Probe& p) {
        p.whenUpdate = [&](Probe& self) {
            // Adds one on top of the value so that a read counts even when the value is 0. The
            // expected total of 1 means a single read of a target whose value is 0.
            if (Probe* target = self.peer.get()) seenThroughPeer += target->value + 1;
        };
    });
    // The peer is set here because c has to be added last to run after b.
    b->peer = addProbe(ec, "c");
    take();

    scene.frame(kStep);
    EXPECT_EQ(take(), (Lines{"a:start", "b:start", "c:start", "a:update", "b:update", "c:update",
                             "a:disable", "a:destroy", "c:disable", "c:destroy"}));
    EXPECT_EQ(seenThroughPeer, 1);
    scene.frame(kStep);
    // By the second frame c is gone, so b's peer resolves to null and the total stays at 1.
    EXPECT_EQ(take(), (Lines{"b:update"}));
    EXPECT_EQ(seenThroughPeer, 1);
}

TEST_F(SceneLifecycleTest, RemovalHooksMayRequestMoreRemovals) {
    // Parent > (First, Second); First's onDestroy destroys its sibling, the parent, an outside
    // entity and a component elsewhere: all of it goes in the same removal phase.
    Entity* parent = scene.createEntity("Parent");
    Entity* first = scene.createEntity("First", parent);
    Entity* second = scene.createEntity("Second", parent);
    Entity* outside = scene.createEntity("Outside");
    Entity* keeper = scene.createEntity("Keeper");
    // Held by a handle so that its removal can be checked afterwards without touching a freed
    // component.
    const Ref<Probe> kept(addProbe(keeper, "kept"));
    addProbe(second, "second");
    addProbe(outside, "outside");
    addProbe(first, "first", [&](Probe& p) {
        p.whenDestroy = [&](Probe& self) {
            Scene& s = self.scene();
            s.destroy(second);
            s.destroy(parent);
            s.destroy(outside);
            s.destroy(kept.get());
        };
    });
    // Only First is requested from outside. The rest is requested by its destroy hook while the
    // removal phase is already running, so that phase must also take in requests that arrive late.
    scene.destroy(first);
    scene.frame(kStep);
    EXPECT_EQ(scene.find("Parent"), nullptr);
    EXPECT_EQ(scene.find("Outside"), nullptr);
    EXPECT_EQ(kept.get(), nullptr);
    // Destroying the component must leave its entity in place, so Keeper is the one entity left.
    EXPECT_EQ(scene.find("Keeper"), keeper);
    EXPECT_EQ(scene.entityCount(), 1u);
}

TEST_F(SceneLifecycleTest, HooksMayAddToAnEntityBeingRemoved) {
    // onDisable and onDestroy add components and children to the dying entity; they go with it.
    Entity* e = scene.createEntity("E");
    addProbe(e, "p", [&](Probe& p) {
        // The Probes added by these hooks get no hooks of their own, so the additions come to an
        // end.
        p.whenDisable = [](Probe& self) {
            self.scene().addComponent<Probe>(self.entity())->label = "late";
        };
        p.whenDestroy = [](Probe& self) {
            self.scene().addComponent<Probe>(self.entity());
            self.scene().createEntity("Orphan", &self.entity());
        };
    });
    scene.destroy(e);
    scene.frame(kStep);
    EXPECT_EQ(scene.entityCount(), 0u);
    // Looks for components as well as entities, since a late Probe could otherwise outlive the
    // entity it was added to.
    EXPECT_TRUE(scene.findAll<Probe>().empty());
}

TEST_F(SceneLifecycleTest, DestroyingAComponentKeepsItsEntity) {
    Entity* e = scene.createEntity("E");
    Probe* p = addProbe(e, "p");
    Probe* q = addProbe(e, "q");
    const Ref<Probe> pRef(p);
    take();
    scene.destroy(p);
    scene.destroy(p);  // twice does nothing more
    scene.frame(kStep);
    // The removed Probe still starts and updates in this frame, as removal comes after the
    // updates. Its disable and destroy lines appear once despite the two requests.
    EXPECT_EQ(take(),
              (Lines{"p:start", "q:start", "p:update", "q:update", "p:disable", "p:destroy"}));
    EXPECT_EQ(pRef.get(), nullptr);
    EXPECT_EQ(e->components(), std::vector<Component*>{q});
    EXPECT_EQ(e->get<Probe>(), q);
}

}  // namespace
}  // namespace pimpo::test
