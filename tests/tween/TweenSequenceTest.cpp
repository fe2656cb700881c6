// Tween timing: sequences, start values, completing at once, handles, targets that go away,
// callbacks that build more tweens, content replacement and time scale.
#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/tween/TweenFixture.h"

namespace pimpo::test {
namespace {

TEST_F(TweenTest, SequenceItemsBeginAndEndOnTheTimeline) {
    enum class Op { Append, Join, Interval };
    struct Step {
        Op op;
        float seconds;
    };
    struct Span {
        float begin, end;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Span> spans;  // of the tweens, in the order added
        double completedAt;
    };
    const Op A = Op::Append, J = Op::Join, I = Op::Interval;
    const Case cases[] = {
        {"appends follow each other",
         {{A, 1}, {A, 0.5f}, {A, 1}},
         {{0, 1}, {1, 1.5f}, {1.5f, 2.5f}},
         2.5},
        {"joins start with the last append",
         {{A, 1}, {J, 0.5f}, {J, 2}, {A, 0.5f}},
         {{0, 1}, {0, 0.5f}, {0, 2}, {2, 2.5f}},
         2.5},
        {"a join on an empty sequence starts at 0", {{J, 1}, {A, 0.5f}}, {{0, 1}, {1, 1.5f}}, 1.5},
        {"intervals delay what follows",
         {{I, 0.5f}, {A, 1}, {I, 0.25f}, {A, 0.5f}},
         {{0.5f, 1.5f}, {1.75f, 2.25f}},
         2.25},
        {"a join after an interval starts with the interval",
         {{A, 1}, {I, 0.5f}, {J, 1}},
         {{0, 1}, {1, 2}},
         2},
        {"zero-length items",
         {{A, 0.5f}, {A, 0}, {J, 0.5f}},
         {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}},
         1},
        {"a trailing interval delays the completion", {{A, 0.5f}, {I, 1}}, {{0, 0.5f}}, 1.5},
        {"an empty sequence completes at its first update", {}, {}, kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(scene.context());
        TweenSequence seq = sequence(s);
        std::vector<Entity*> targets;
        std::vector<float> durations;
        for (const Step& st : c.steps) {
            if (st.op == Op::Interval) {
                seq.appendInterval(st.seconds);
                continue;
            }
            targets.push_back(s.createEntity("t"));
            durations.push_back(st.seconds);
            const Tween t = moveLocal(targets.back(), {1, 0, 0}, st.seconds);
            if (st.op == Op::Append)
                seq.append(t);
            else
                seq.join(t);
        }
        int completions = 0;
        double completedAt = -1;
        seq.onComplete([&] { ++completions, completedAt = s.time().time; });

        std::vector<double> firstMove(targets.size(), -1), reachedEnd(targets.size(), -1);
        for (int f = 0; f < 16; ++f) {
            s.frame(kStep);
            for (size_t i = 0; i < targets.size(); ++i) {
                const float x = targets[i]->localPosition().x;
                if (x > 0 && firstMove[i] < 0) firstMove[i] = s.time().time;
                if (x == 1 && reachedEnd[i] < 0) reachedEnd[i] = s.time().time;
            }
        }
        ASSERT_EQ(targets.size(), c.spans.size());
        for (size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(i);
            // An item shows its start value in the frame it begins, so it moves one step later.
            EXPECT_DOUBLE_EQ(firstMove[i], c.spans[i].begin + (durations[i] > 0 ? kStep : 0));
            EXPECT_DOUBLE_EQ(reachedEnd[i], c.spans[i].end);
        }
        EXPECT_EQ(completions, 1);
        EXPECT_DOUBLE_EQ(completedAt, c.completedAt);
        EXPECT_FALSE(seq.active());
    }
}

TEST_F(TweenTest, StartValuesAreTakenWhenATweenBegins) {
    // In a sequence: the first item begins after an interval, the second from the first's end,
    // although it was built first (its slot comes first).
    Entity* e = node("e");
    const Tween second = moveLocal(e, {20, 0, 0}, 1);
    const Tween first = moveLocal(e, {10, 0, 0}, 1);
    sequence(scene).appendInterval(0.75f).append(first).append(second);
    e->setLocalPosition({4, 0, 0});
    frames(2);
    EXPECT_EQ(e->localPosition().x, 4);  // not begun: nothing written
    e->setLocalPosition({6, 0, 0});
    frames(3);  // 1.25: half-way through the first item
    EXPECT_FLOAT_EQ(e->localPosition().x, 6 + 4 * progress(0.5f, 1));
    frames(4);  // 2.25: half-way through the second
    EXPECT_FLOAT_EQ(e->localPosition().x, 10 + 10 * progress(0.5f, 1));

    // Standalone, built in an update: a later update of the same frame moves the target first, and
    // the tween advances by that frame's deltaTime.
    Entity* f = node("f");
    addProbe(node("builder"), "builder", [&](Probe& p) {
        p.whenUpdate = [&](Probe& self) {
            moveLocal(f, {10, 0, 0}, 1);
            self.whenUpdate = nullptr;
        };
    });
    addProbe(node("mover"), "mover", [&](Probe& p) {
        p.whenUpdate = [&](Probe& self) {
            f->setLocalPosition({2, 0, 0});
            self.whenUpdate = nullptr;
        };
    });
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(f->localPosition().x, 2 + 8 * progress(kStep, 1));
}

TEST_F(TweenTest, CompleteAtOnceEndsEveryItemAndCompletesOnce) {
    scene.addComponent<Image>(*node("icon"));
    Entity* e = node("e");
    auto* image = scene.find("icon")->get<Image>();
    int completions = 0;
    TweenSequence seq = sequence(scene);
    const Tween running = moveLocal(e, {10, 0, 0}, 1);
    const Tween waiting = moveLocal(e, {10, 5, 0}, 1);
    seq.append(running)
        .append(waiting)
        .append(punchScale(e, {1, 1, 0}, 3, 1, 1))
        .appendInterval(1)
        .append(fade(image, 0, 1))
        .onComplete([&] { ++completions; });
    frames(2);
    // The punch has not begun: its rest value is the scale at the moment of completing.
    e->setLocalScale({2, 2, 2});
    seq.complete();
    EXPECT_EQ(e->localPosition(), (Vec3{10, 5, 0}));
    EXPECT_EQ(e->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(seq.active());
    EXPECT_FALSE(running.active());
    EXPECT_FALSE(waiting.active());

    seq.complete();
    e->setLocalPosition({});
    frames(8);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(e->localPosition(), (Vec3{}));  // nothing writes any more
    EXPECT_EQ(runner().activeTweens(), 0u);

    // A standalone tween that never ran.
    const Tween t = scaleTo(e, {3, 3, 3}, 1);
    t.complete();
    EXPECT_EQ(e->localScale(), (Vec3{3, 3, 3}));
    EXPECT_FALSE(t.active());
}

TEST_F(TweenTest, HandlesOnlyReachTheirOwnTween) {
    Entity* e = node("e");
    // A finished tween's slot is reused: the old handle must not reach the new tween.
    Tween old = moveLocal(e, {1, 0, 0}, 0);
    scene.frame(kStep);
    const Tween fresh = moveLocal(e, {5, 0, 0}, 1);
    old.kill();
    old.complete();
    EXPECT_TRUE(fresh.active());
    frames(4);
    EXPECT_EQ(e->localPosition().x, 5);

    // Kill stops where it is.
    Tween k = moveLocal(e, {9, 0, 0}, 1);
    frames(2);
    k.kill();
    const float stopped = e->localPosition().x;
    frames(4);
    EXPECT_EQ(e->localPosition().x, stopped);
    EXPECT_FALSE(k.active());

    // A tween joins at most one sequence; a tween offered to a dead sequence does not play alone;
    // a tween that has begun stays standalone.
    Entity* a = node("a");
    TweenSequence first = sequence(scene), second = sequence(scene), dead = sequence(scene);
    const Tween t = moveLocal(a, {1, 0, 0}, 0.5f);
    first.appendInterval(0.5f).append(t);
    second.append(t);
    EXPECT_FLOAT_EQ(first.duration(), 1);
    EXPECT_FLOAT_EQ(second.duration(), 0);
    dead.kill();
    Entity* b = node("b");
    const Tween orphan = moveLocal(b, {1, 0, 0}, 0.5f);
    dead.append(orphan);
    EXPECT_FALSE(orphan.active());
    Entity* c = node("c");
    const Tween begun = moveLocal(c, {1, 0, 0}, 0.5f);
    scene.frame(kStep);
    TweenSequence late = sequence(scene);
    late.appendInterval(2).append(begun);
    EXPECT_FLOAT_EQ(late.duration(), 2);
    frames(4);
    EXPECT_EQ(a->localPosition().x, 1);
    EXPECT_EQ(b->localPosition().x, 0);
    EXPECT_EQ(c->localPosition().x, 1);

    // Missing targets give inert handles that every call accepts.
    const Tween none = moveLocal(nullptr, {1, 0, 0}, 1);
    EXPECT_FALSE(none.active());
    sequence(scene).append(none).join(Tween{});
    TweenSequence{}.append(none).appendInterval(1).complete();
}

TEST_F(TweenTest, TargetsThatGoAwayEndTheirTweensQuietly) {
    Entity* a = node("a");
    Entity* b = node("b");
    int completions = 0;
    double completedAt = 0;
    sequence(scene)
        .append(moveLocal(a, {10, 0, 0}, 1))
        .append(moveLocal(b, {10, 0, 0}, 1))
        .onComplete([&] { ++completions, completedAt = now(); });
    Entity* c = node("c");
    const Tween onC = scaleTo(c, {2, 2, 2}, 2);
    Entity* d = node("d");
    auto* image = scene.addComponent<Image>(*d);
    const Tween onImage = fade(image, 0, 2);
    Entity* g = node("g");
    auto* rect = scene.addComponent<UiRect>(*g);
    const Tween onRect = moveAnchored(rect, {100, 0}, 2);
    frames(2);
    scene.destroy(a);
    scene.destroy(c);
    scene.destroy(image);  // the entity stays
    scene.destroy(rect);   // the entity stays
    frames(1);
    ASSERT_EQ(scene.find("a"), nullptr);
    const float gLeftAt = g->localPosition().x;
    frames(1);
    EXPECT_FALSE(onC.active());
    EXPECT_FALSE(onImage.active());
    EXPECT_FALSE(onRect.active());
    EXPECT_GT(gLeftAt, 0);
    EXPECT_EQ(g->localPosition().x, gLeftAt);  // no longer moved
    frames(4);  // 2.0
    EXPECT_EQ(b->localPosition().x, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(completedAt, 2);
    EXPECT_EQ(runner().activeTweens(), 0u);

    // A callback that removes the target of a running tween, kills one sequence and completes
    // another, including the target of a tween that is still to begin.
    Entity* e = node("e");
    Entity* f = node("f");
    const Tween onE = moveLocal(e, {5, 0, 0}, 2);
    TweenSequence victim = sequence(scene);
    victim.append(moveLocal(f, {1, 0, 0}, 3)).onComplete([&] { ADD_FAILURE() << "killed"; });
    TweenSequence other = sequence(scene);
    other.appendInterval(1).append(moveLocal(f, {7, 0, 0}, 1));
    int otherDone = 0;
    other.onComplete([&] { ++otherDone; });
    float fAfterComplete = 0;
    sequence(scene).appendInterval(0.5f).onComplete([&] {
        scene.destroy(e);
        scene.destroy(f);
        victim.kill();
        other.complete();
        fAfterComplete = f->localPosition().x;  // removal waits for the end of the frame
    });
    frames(2);
    EXPECT_EQ(otherDone, 1);
    EXPECT_EQ(fAfterComplete, 7);
    frames(8);
    EXPECT_FALSE(onE.active());
    EXPECT_EQ(runner().activeTweens(), 0u);
    EXPECT_EQ(runner().activeSequences(), 0u);
}

TEST_F(TweenTest, CallbacksSeeTheFrameAndBuildTweensThatStartNextFrame) {
    Entity* e = node("e");
    Entity* g = node("g");
    Entity* h = node("h");
    Entity* watched = node("watched");
    std::vector<Entity*> later;
    Tween standalone;
    TweenSequence host;
    float seen = -1;
    sequence(scene).appendInterval(0.5f).onComplete([&] {
        seen = watched->localPosition().x;
        standalone = moveLocal(e, {10, 0, 0}, 1);
        sequence(scene).append(moveLocal(g, {10, 0, 0}, 1));
        // Into a running sequence, together with its item that began at 0.25.
        host.join(moveLocal(h, {10, 0, 0}, 1));
        // Enough that the storage grows while the step is still under way.
        for (int i = 0; i < 200; ++i) sequence(scene).append(scaleTo(later[0], {1, 1, 1}, 1));
    });
    // Stepped after the sequence above, yet its end is in place when the callback runs.
    sequence(scene).append(moveLocal(watched, {10, 0, 0}, 0.5f));
    host = sequence(scene);
    host.appendInterval(0.25f).append(moveLocal(node("x"), {1, 0, 0}, 2));
    for (int i = 0; i < 8; ++i) {
        later.push_back(node("later"));
        sequence(scene).appendInterval(0.5f).append(moveLocal(later.back(), {1, 0, 0}, 0.5f));
    }
    // A chain that restarts itself with an empty sequence completes once per frame, not forever.
    int restarts = 0;
    std::function<void()> again = [&] {
        if (++restarts < 5) sequence(scene).onComplete(again);
    };
    sequence(scene).onComplete(again);

    frames(2);  // 0.5: the callback runs
    EXPECT_EQ(seen, 10);
    EXPECT_TRUE(standalone.active());
    EXPECT_EQ(e->localPosition().x, 0);
    EXPECT_EQ(g->localPosition().x, 0);
    EXPECT_EQ(h->localPosition().x, 0);
    EXPECT_EQ(restarts, 2);
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(e->localPosition().x, 10 * progress(kStep, 1));
    EXPECT_FLOAT_EQ(g->localPosition().x, 10 * progress(kStep, 1));
    EXPECT_FLOAT_EQ(h->localPosition().x, 10 * progress(0.5f, 1));  // on the host's timeline
    frames(2);                                                      // 1.25
    for (Entity* l : later) EXPECT_EQ(l->localPosition().x, 1);
    EXPECT_EQ(restarts, 5);
}

TEST_F(TweenTest, ContentReplacementKillsEverythingWithoutCompletions) {
    Entity* kept = node("kept");
    scene.keepAcrossLoads(kept);
    Entity* content = node("content");
    auto token = std::make_shared<int>(0);
    const Tween onKept = moveLocal(kept, {10, 0, 0}, 1);
    TweenSequence seq = sequence(scene);
    seq.append(moveLocal(content, {10, 0, 0}, 1)).onComplete([&, token] {
        ADD_FAILURE() << "completed";
    });
    frames(2);
    const float x = kept->localPosition().x;
    Scene::Info next;
    next.name = "Next";
    scene.load(Prototype{}, next);
    EXPECT_EQ(runner().activeTweens(), 0u);
    EXPECT_EQ(runner().activeSequences(), 0u);
    EXPECT_FALSE(onKept.active());
    EXPECT_FALSE(seq.active());
    EXPECT_EQ(token.use_count(), 1);  // the callback and its captures are gone
    frames(6);
    EXPECT_EQ(kept->localPosition().x, x);
}

TEST_F(TweenTest, TweensRunInScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        float x;
    };
    const Case cases[] = {
        {1, 2, 10 * progress(0.5f, 1)},
        {0.5f, 4, 10 * progress(0.5f, 1)},
        {0.5f, 8, 10},
        {2, 2, 10},
        {0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Scene s(scene.context());
        s.setTimeScale(c.timeScale);
        Entity* e = s.createEntity("e");
        moveLocal(e, {10, 0, 0}, 1);
        for (int i = 0; i < c.frames; ++i) s.frame(kStep);
        EXPECT_FLOAT_EQ(e->localPosition().x, c.x);
    }
    // Stopped time still completes what lasts no time.
    scene.setTimeScale(0);
    Entity* e = node("e");
    moveLocal(e, {3, 0, 0}, 0);
    scene.frame(kStep);
    EXPECT_EQ(e->localPosition().x, 3);
}

}  // namespace
}  // namespace pimpo::test
