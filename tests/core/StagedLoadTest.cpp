// Staged replacement: content built over several calls stays out of the scene until the commit,
// and a staging dropped or outlived by its Scene frees everything it built.
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// The entity of the last AttachLog attached.
EntityRef gLastAttached;

// Logs its attach and destroy hooks; optionally removes its own entity while attaching.
class AttachLog : public Component {
public:
    std::string label = "attach";
    bool destroySelf = false;

    void onAttach() override {
        log("attach");
        // Kept as a handle rather than a pointer, so the tests can ask later whether the entity
        // still exists.
        gLastAttached = EntityRef(&entity());
        // Comes last, after the attach is logged and the handle stored. The entity is not freed at
        // this point; it waits for the removal phase.
        if (destroySelf) scene().destroy(&entity());
    }
    void onDestroy() override { log("destroy"); }
    void log(const std::string& what) const {
        // A scene's context may have no log, in which case nothing is written.
        if (const Log* l = scene().context().log) l->debug(label + ":" + what);
    }

    static void describe(TypeBuilder<AttachLog>& t) {
        t.name("AttachLog").field("label", &AttachLog::label);
    }
};

class StagedLoadTest : public SceneTest {
protected:
    // AttachLog is local to these tests, so it is registered here before any of them runs.
    StagedLoadTest() { registry.add<AttachLog>(); }

    // New (Probe "new" -> Kid's Probe, AttachLog "a") > Kid (Probe "kid", AttachLog "b").
    static Prototype content(bool kidDestroysItself = false) {
        Prototype p;
        const int root = addProtoEntity(p, "New");
        const int kid = addProtoEntity(p, "Kid", root);
        auto* probe = addProtoComponent<Probe>(p, root);
        probe->label = "new";
        // Means component 0 of Kid, which is its Probe only because the Probe is added to Kid
        // before the AttachLog. Swapping those two would point the reference at the wrong type.
        probe->peer.makeLocal(uint32_t(kid), 0);
        addProtoComponent<AttachLog>(p, root)->label = "a";
        addProtoComponent<Probe>(p, kid)->label = "kid";
        auto* b = addProtoComponent<AttachLog>(p, kid);
        b->label = "b";
        b->destroySelf = kidDestroysItself;
        return p;
    }

    // Searches the lines without taking them, so it sees everything since the log was last
    // emptied.
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Gives the position of the first match, or -1 when the line was never logged.
    int indexOf(const std::string& line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : int(it - lines.begin());
    }
};

TEST_F(StagedLoadTest, StagedContentIsInvisibleUntilTheCommit) {
    Entity* old = scene.createEntity("Old");
    addProbe(old, "old");
    frames(1);
    const size_t before = scene.entityCount();
    scene.addLoadObserver([&](const Scene& s) {
        s.context().log->debug("observer");
        EXPECT_EQ(s.find("New"), nullptr) << "observers run before the new content is in";
    });

    const Scene::StageId id = scene.stage(content());
    // Starts at 1 because the call that returns true ends the loop without being counted in its
    // body: five unfinished calls and the last one make 6.
    int calls = 1;
    while (!scene.stageSome(id, 1)) ++calls;
    EXPECT_EQ(calls, 6) << "two entities, three steps each";
    EXPECT_TRUE(logged("a:attach") && logged("b:attach"));
    ASSERT_NE(gLastAttached.get(), nullptr) << "handles into staged content resolve";
    // The root is attached before its child, so the last handle stored belongs to Kid.
    EXPECT_EQ(gLastAttached->name(), "Kid");
    // Several frames pass with the content built out of sight.
    frames(3);
    EXPECT_EQ(scene.find("New"), nullptr);
    EXPECT_EQ(scene.find("Kid"), nullptr);
    EXPECT_EQ(scene.findAll<Probe>().size(), 1u);
    EXPECT_EQ(scene.entityCount(), before);
    int scripts = 0;
    scene.forEachActiveScript([&](Script&) { ++scripts; });
    // Only the Probe "old" is counted. The staged Probes are fully built and attached by now, yet
    // they must not be reached by iteration over active Scripts.
    EXPECT_EQ(scripts, 1);
    EXPECT_FALSE(logged("new:awake") || logged("new:enable") || logged("new:start") ||
                 logged("new:update") || logged("kid:awake"));

    // Called between frames, so the replacement is complete on return and the checks below need no
    // frame.
    scene.commitStaged(id, {"New", "new.json", 3});
    EXPECT_FALSE(scene.isStaged(id));
    EXPECT_EQ(scene.info().name, "New");
    EXPECT_EQ(scene.roots().size(), 1u);
    Entity* root = scene.find("New");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(scene.entityCount(), 2u);
    // Fixes the order inside the commit: old content is destroyed, observers are told, then the
    // new content awakes.
    EXPECT_LT(indexOf("old:destroy"), indexOf("observer"));
    EXPECT_LT(indexOf("observer"), indexOf("new:awake"));
    auto* probe = root->get<Probe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->peer.get(), nullptr);
    EXPECT_EQ(probe->peer->label, "kid");
    EXPECT_EQ(scene.findAll<Probe>().size(), 2u);
    frames(1);
    EXPECT_TRUE(logged("new:start") && logged("new:update") && logged("kid:update"));
}

TEST_F(StagedLoadTest, ACommitInsideAFrameWaitsForItsEnd) {
    // No stageSome call follows, so the commit has to build all of the content itself.
    const Scene::StageId id = scene.stage(content());
    Entity* holder = scene.createEntity("Holder");
    // Starts as true so that the later check fails if the hook never ran.
    bool seenInFrame = true;
    addProbe(holder, "holder", [&](Probe& p) {
        p.whenUpdate = [&, id](Probe& self) {
            self.scene().commitStaged(id, {"New", "new.json", 1});
            seenInFrame = self.scene().find("New") != nullptr;
        };
    });
    frames(1);
    EXPECT_FALSE(seenInFrame);
    EXPECT_NE(scene.find("New"), nullptr);
    // The old content goes too, including the entity whose own hook asked for the commit.
    EXPECT_EQ(scene.find("Holder"), nullptr);
}

TEST_F(StagedLoadTest, DroppingOrDestroyingFreesWhatWasBuilt) {
    // Steps 1-2 create the two entities, 3-4 bind them, 5-6 attach them. onDestroy runs only for
    // what was attached, and no created hook ever runs.
    struct Case {
        size_t steps;
        bool destroyScene;  // instead of dropping
        bool rootAttached, kidAttached;
    };
    // With 5 steps only the root has been attached, so only its components get onDestroy; with 4,
    // both entities exist and are bound but neither gets it.
    const Case cases[] = {{0, false, false, false}, {1, false, false, false},
                          {4, false, false, false}, {5, false, true, false},
                          {6, false, true, true},   {6, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << (c.destroyScene ? " scene" : " drop"));
        // logged() searches all collected lines, so those of the previous case have to go first.
        lines.clear();
        gLastAttached = EntityRef();
        auto s = std::make_unique<Scene>(scene.context());
        s->createEntity("Stays");
        const Scene::StageId id = s->stage(content());
        if (c.steps > 0) {
            // stageSome returns true only when nothing is left to build, which for this content
            // means all six steps.
            EXPECT_EQ(s->stageSome(id, c.steps), c.steps == 6);
        }
        if (c.destroyScene) {
            gLastAttached = EntityRef();  // a handle cannot outlive its Scene
            s.reset();
        } else {
            s->dropStaged(id);
            EXPECT_FALSE(s->isStaged(id));
            // Staged entities are not part of the count, so only "Stays" is left.
            EXPECT_EQ(s->entityCount(), 1u);
            s->dropStaged(id);  // gone: nothing happens
            s->commitStaged(id, {"New", "new.json", 1});
            EXPECT_EQ(s->info().name, "");
            ASSERT_EQ(s->roots().size(), 1u);
            EXPECT_EQ(s->roots().front()->name(), "Stays");
            // Runs a removal phase before the checks below, so they do not depend on whether the
            // drop frees its content at once.
            s->frame(kStep);
        }
        EXPECT_EQ(gLastAttached.get(), nullptr);
        EXPECT_EQ(logged("a:destroy"), c.rootAttached);
        // Shows that being attached is enough for a Script to get its destroy hook, even though it
        // never awoke.
        EXPECT_EQ(logged("new:destroy"), c.rootAttached);
        EXPECT_EQ(logged("b:destroy"), c.kidAttached);
        EXPECT_FALSE(logged("new:awake") || logged("new:enable") || logged("kid:awake"));
    }
}

TEST_F(StagedLoadTest, AnEntityRemovedByItsOwnAttachHookNeverGoesLive) {
    // Keeps only the id, because the commit removes this entity and a pointer to it could not be
    // used afterwards.
    const EntityId old = scene.createEntity("Old")->id();
    const Scene::StageId id = scene.stage(content(true));
    // Asks for more steps than the content has; the call stops when the work is done and still
    // reports completion.
    ASSERT_TRUE(scene.stageSome(id, 100));
    // Removal requests are carried out by a frame even for content that is staged and not yet
    // visible.
    frames(1);  // the removal phase takes the staged Kid
    EXPECT_TRUE(logged("b:destroy"));
    scene.commitStaged(id, {"New", "new.json", 1});
    EXPECT_EQ(scene.get(old), nullptr);
    Entity* root = scene.find("New");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->children().empty());
    // The reference to Kid's Probe was bound while Kid existed, so it must resolve to nothing
    // after the commit rather than to a freed object.
    EXPECT_EQ(root->get<Probe>()->peer.get(), nullptr);
    EXPECT_EQ(scene.entityCount(), 1u);
    frames(2);
    EXPECT_FALSE(logged("kid:awake"));
    // The rest of the batch must go live as usual although one of its entities was removed
    // beforehand.
    EXPECT_TRUE(logged("new:update"));
}

}  // namespace
}  // namespace pimpo::test
