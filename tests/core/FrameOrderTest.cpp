// The order of one frame: input systems, pending starts, updates, due delayed calls, Routines,
// tween systems, physics systems, removals, a deferred load, scene-swap systems.
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// Checks the order of the phases in a frame through the shared log, and then how the phase in
// which a Script is created decides the frame of its start. Systems placed in a given phase and
// hooks on Probes supply the work for each step. The first test compares the complete log of two
// frames, while the second repeats one creation from eight places and compares frame numbers.
class FrameOrderTest : public SceneTest {};

Routine recordAcrossFrame(Probe& p) {
    p.record("routine begin");
    co_await nextFrame();
    p.record("routine resumed");
}

// The callable is taken by value because the coroutine keeps its parameters across the suspension.
// A reference to the caller's temporary would dangle by the next frame.
Routine runAfterOneFrame(std::function<void()> f) {
    co_await nextFrame();
    f();
}

TEST_F(FrameOrderTest, EveryPhaseRunsInItsPlace) {
    // The systems are added in the reverse of their running order, so the expected log can come
    // from the phases but not from the order of insertion.
    scene.addSystem(std::make_unique<PhaseProbe>(FramePhase::SceneSwap, "swap"));
    scene.addSystem(std::make_unique<PhaseProbe>(FramePhase::Physics, "physics"));
    scene.addSystem(std::make_unique<PhaseProbe>(FramePhase::Tweens, "tweens"));
    scene.addSystem(std::make_unique<PhaseProbe>(FramePhase::Input, "input"));
    scene.addLoadObserver([this](const Scene&) { log.debug("loaded"); });

    // Host's Probe is created first so that it logs ahead of the victim's. Its hook holds this
    // variable by reference and reads it in frame 2, long after it has been set.
    Entity* victim = nullptr;
    addProbe(scene.createEntity("Host"), "p", [&](Probe& p) {
        p.whenStart = [](Probe& self) {
            // A delay of one step, requested in frame 1, comes due in frame 2. The Routine, by
            // contrast, runs up to its first co_await at once, so "routine begin" appears before
            // the victim's start.
            self.invoke("Op", kStep);
            self.startRoutine(recordAcrossFrame(self));
        };
        p.whenUpdate = [&](Probe& self) {
            // Both requests are made in the middle of the updates of frame 2, and both wait: the
            // victim still updates in that frame, and the old scene lasts through the physics
            // phase.
            if (self.time().frameCount != 2) return;
            self.scene().destroy(victim);
            Prototype next;
            addProtoComponent<Probe>(next, addProtoEntity(next, "Next"))->label = "new";
            self.scene().load(std::move(next), {"next", "scenes/next.json", 1});
        };
    });
    victim = scene.createEntity("Victim");
    addProbe(victim, "victim");
    take();

    scene.frame(kStep);
    EXPECT_EQ(take(),
              (Lines{"system:input", "p:start", "p:routine begin", "victim:start", "p:update",
                     "victim:update", "system:tweens", "system:physics", "system:swap"}));

    scene.frame(kStep);
    // The victim is removed before the load clears the rest, and the observer runs before the new
    // Probe wakes. The new Probe has no start here because that phase has already passed.
    EXPECT_EQ(take(), (Lines{"system:input", "p:update", "victim:update", "p:Op",
                             "p:routine resumed", "system:tweens", "system:physics",
                             "victim:disable", "victim:destroy", "p:disable", "p:destroy", "loaded",
                             "new:awake", "new:enable", "system:swap"}));
    EXPECT_EQ(scene.info().name, "next");
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name(), "Next");
}

// Where a Script is created decides when its start runs: the start phase of the same frame if it
// has not passed yet, otherwise the next frame's. Its first update always follows its start.
TEST_F(FrameOrderTest, ScriptCreatedMidFrameStartsInTheNextStartPhase) {
    enum class Where {
        InputSystem,
        StartHook,
        UpdateHook,
        DelayedCall,
        RoutineStep,
        TweenSystem,
        PhysicsSystem,
        SwapSystem
    };
    struct Case {
        Where where;
        const char* name;
        long startDelay;  // frames between the creation and the start hook
    };
    const Case cases[] = {
        {Where::InputSystem, "input system", 0},     {Where::StartHook, "start hook", 0},
        {Where::UpdateHook, "update hook", 1},       {Where::DelayedCall, "delayed call", 1},
        {Where::RoutineStep, "routine", 1},          {Where::TweenSystem, "tween system", 1},
        {Where::PhysicsSystem, "physics system", 1}, {Where::SwapSystem, "swap system", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene on the same context, so frame numbers and leftover Scripts
        // do not carry over.
        Scene s(scene.context());
        long createdAt = -1, startedAt = -1, firstUpdateAt = -1;
        auto create = [&](Scene& sc) {
            // The systems and the update hook call this in each frame, and the guard limits it to
            // one creation.
            if (createdAt >= 0) return;
            createdAt = sc.time().frameCount;
            addProbe(sc.createEntity("New"), "new", [&](Probe& p) {
                p.whenStart = [&](Probe& self) { startedAt = self.time().frameCount; };
                p.whenUpdate = [&](Probe& self) {
                    if (firstUpdateAt < 0) firstUpdateAt = self.time().frameCount;
                };
            });
        };
        auto systemAt = [&](FramePhase phase, Where where) {
            // "where" is copied because it is a parameter of systemAt and is gone when the system
            // runs. The other captures outlive the frames below.
            s.addSystem(std::make_unique<PhaseProbe>(phase, "sys", [&, where](Scene& sc) {
                if (c.where == where) create(sc);
            }));
        };
        systemAt(FramePhase::Input, Where::InputSystem);
        systemAt(FramePhase::Tweens, Where::TweenSystem);
        systemAt(FramePhase::Physics, Where::PhysicsSystem);
        systemAt(FramePhase::SceneSwap, Where::SwapSystem);
        addProbe(s.createEntity("Host"), "host", [&](Probe& p) {
            p.whenStart = [&](Probe& self) {
                if (c.where == Where::StartHook) create(s);
                // With delay 0 the call comes due in the same frame, after the updates.
                if (c.where == Where::DelayedCall) self.invoke("Op", 0);
                if (c.where == Where::RoutineStep)
                    self.startRoutine(runAfterOneFrame([&] { create(s); }));
            };
            p.whenUpdate = [&](Probe&) {
                if (c.where == Where::UpdateHook) create(s);
            };
            p.whenOp = [&](Probe&) { create(s); };
        });
        // The routine case takes longest: it begins in frame 1, creates in frame 2 and starts the
        // Script in frame 3, so four frames are enough.
        for (int i = 0; i < 4; ++i) s.frame(kStep);
        // Without this check, a case that never created its Script would pass with delay 0, since
        // -1 - -1 is 0.
        ASSERT_GE(createdAt, 1);
        EXPECT_EQ(startedAt - createdAt, c.startDelay);
        EXPECT_EQ(firstUpdateAt, startedAt);
    }
}

}  // namespace
}  // namespace pimpo::test
