// Scaled time: deltaTime, delayed calls by name, Routines and delayed removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

class TimingTest : public SceneTest {
protected:
    Probe* probe(const char* label) { return addProbe(scene.createEntity(label), label); }
    // Only the lines of delayed calls ("x:Op").
    Lines calls() {
        Lines out;
        for (const std::string& l : take()) {
            if (l.ends_with(":Op")) out.push_back(l);
        }
        return out;
    }
};

Routine countFrames(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await nextFrame();
    }
}

Routine waitThenMark(Probe& p, float s) {
    co_await seconds(s);
    p.record("woke");
}

TEST_F(TimingTest, DeltaTimeFollowsTheTimeScale) {
    scene.setTimeScale(0.5f);
    frames(2);
    EXPECT_FLOAT_EQ(scene.time().deltaTime, 0.125f);
    EXPECT_FLOAT_EQ(scene.time().unscaledDeltaTime, kStep);
    EXPECT_DOUBLE_EQ(scene.time().time, 0.25);
    EXPECT_DOUBLE_EQ(scene.time().unscaledTime, 0.5);
    scene.setTimeScale(-3);  // clamped: time stops, it never runs backwards
    scene.frame(kStep);
    EXPECT_EQ(scene.time().deltaTime, 0);
    EXPECT_DOUBLE_EQ(scene.time().time, 0.25);
    EXPECT_EQ(scene.time().frameCount, 3);
}

TEST_F(TimingTest, DelayedCallRunsAfterScaledSeconds) {
    scene.setTimeScale(0.5f);
    probe("p")->invoke("Op", 1);  // two seconds of real time at half speed
    frames(7);
    EXPECT_EQ(calls(), Lines{});
    scene.frame(kStep);
    EXPECT_EQ(calls(), Lines{"p:Op"});
    frames(4);
    EXPECT_EQ(calls(), Lines{});
    EXPECT_EQ(scene.pendingDelayedCalls(), 0u);
}

TEST_F(TimingTest, CallsWithEqualDueTimesRunInSchedulingOrder) {
    Probe* a = probe("a");
    Probe* b = probe("b");
    Probe* c = probe("c");
    Probe* d = probe("d");
    a->invoke("Op", 0.5f);
    c->invoke("Op", 0.5f);
    b->invoke("Op", 0.5f);
    d->invoke("Op", 0.375f);  // scheduled last, due first
    scene.frame(kStep);
    a->invoke("Op", 0.25f);  // same due time as the first three, scheduled after them
    take();
    scene.frame(kStep);
    EXPECT_EQ(calls(), (Lines{"d:Op", "a:Op", "c:Op", "b:Op", "a:Op"}));
}

TEST_F(TimingTest, CallsScheduledByDueCallsWaitForTheNextFrame) {
    Probe* p = addProbe(scene.createEntity("E"), "p",
                        [](Probe& p) { p.whenOp = [](Probe& self) { self.invoke("Op", 0); }; });
    p->invoke("Op", 0);
    for (int i = 1; i <= 3; ++i) {
        scene.frame(kStep);
        EXPECT_EQ(p->calls, i);
    }
}

TEST_F(TimingTest, CallsOfRemovedScriptsAreDropped) {
    Probe* p = probe("p");
    const uint32_t slot = p->id().index;
    p->invoke("Op", 0.5f);
    scene.destroy(&p->entity());
    scene.frame(kStep);
    // The freed slot goes to a new Probe; the old call must not reach it.
    Probe* q = probe("q");
    ASSERT_EQ(q->id().index, slot);
    frames(4);
    EXPECT_EQ(q->calls, 0);
    EXPECT_EQ(calls(), Lines{});
}

TEST_F(TimingTest, InvokeNeedsAnOperationWithoutArgument) {
    Probe* p = probe("p");
    take();
    p->invoke("NoSuchOp", 0);
    p->invoke("Mark", 0);  // takes an int
    EXPECT_EQ(scene.pendingDelayedCalls(), 0u);
    const Lines logged = take();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("NoSuchOp"), std::string::npos);
    EXPECT_NE(logged[1].find("Mark"), std::string::npos);
}

TEST_F(TimingTest, RoutineRunsAtOnceThenWaitsFramesAndScaledSeconds) {
    scene.setTimeScale(0.5f);
    int ticks = 0;
    Probe* p = probe("p");
    p->startRoutine(countFrames(&ticks));
    p->startRoutine(waitThenMark(*p, 0.5f));  // one second of real time
    EXPECT_EQ(ticks, 1);                      // up to its first wait, before startRoutine returns
    frames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "p:woke"), 0);
    scene.frame(kStep);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "p:woke"), 1);
    EXPECT_EQ(scene.runningRoutines(), 1u);  // the finished one is gone
}

TEST_F(TimingTest, RoutineEndsWithItsScriptOrOnDeactivation) {
    struct Case {
        const char* name;
        std::function<void(Scene&, Entity&)> stop;
        int lastTicks;  // a removal waits for the removal phase, after the Routines
    };
    const Case cases[] = {
        {"entity destroyed", [](Scene& s, Entity& e) { s.destroy(&e); }, 3},
        {"Script destroyed", [](Scene& s, Entity& e) { s.destroy(e.get<Probe>()); }, 3},
        {"entity deactivated", [](Scene&, Entity& e) { e.setActive(false); }, 2},
        {"parent deactivated", [](Scene&, Entity& e) { e.parent()->setActive(false); }, 2},
        {"moved under an inactive parent",
         [](Scene& s, Entity& e) {
             Entity* hidden = s.createEntity("Hidden");
             hidden->setActive(false);
             e.setParent(hidden);
         },
         2},
        {"deactivated and reactivated at once",
         [](Scene&, Entity& e) {
             e.setActive(false);
             e.setActive(true);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(scene.context());
        Entity* e = s.createEntity("E", s.createEntity("Parent"));
        const EntityRef alive(e);
        int ticks = 0;
        addProbe(e, "p")->startRoutine(countFrames(&ticks));
        s.frame(kStep);
        ASSERT_EQ(ticks, 2);
        c.stop(s, *e);
        for (int i = 0; i < 3; ++i) s.frame(kStep);
        EXPECT_EQ(ticks, c.lastTicks);
        EXPECT_EQ(s.runningRoutines(), 0u);
        if (alive.get()) {
            e->setParent(s.find("Parent"));
            s.find("Parent")->setActive(true);
            e->setActive(true);
            s.frame(kStep);
            EXPECT_EQ(ticks, c.lastTicks);
        }
    }
}

TEST_F(TimingTest, RoutineRestartedOnEnableRunsOnce) {
    // The usual pattern: onEnable starts the Routine. Hiding and showing in one frame must not
    // leave the old one running beside the new.
    int ticks = 0;
    Entity* e = scene.createEntity("E");
    addProbe(e, "p", [&](Probe& p) {
        p.whenEnable = [&](Probe& self) { self.startRoutine(countFrames(&ticks)); };
    });
    e->setActive(false);
    e->setActive(true);
    EXPECT_EQ(ticks, 2);
    ticks = 0;
    frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(scene.runningRoutines(), 1u);
}

TEST_F(TimingTest, DelayedRemovalWaitsScaledSeconds) {
    scene.setTimeScale(0.5f);
    Entity* e = scene.createEntity("E");
    const EntityRef ref(e);
    scene.destroy(e, 1);
    frames(7);
    ASSERT_EQ(ref.get(), e);
    EXPECT_FALSE(e->removalPending());
    scene.frame(kStep);
    EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
}  // namespace pimpo::test
