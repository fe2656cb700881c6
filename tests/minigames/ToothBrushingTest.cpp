// The brush, the germs and the catching cursor, on small scenes built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/toothbrushing/Brush.h"
#include "minigames/toothbrushing/Microbe.h"
#include "minigames/toothbrushing/MicrobeMousePos.h"
#include "minigames/toothbrushing/RegisterToothBrushing.h"
#include "platform/core/InputState.h"
#include "platform/media/ParticleSystem.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiRect.h"
#include "sequencing/TransformMove.h"
#include "tests/physics/PhysicsFixture.h"

namespace pimpo::test {
namespace {

// Scenes here are built by hand and moved on with frames(). The tween system is needed for the
// brush's poses, and the pointer state is whatever a test writes into `input`.
class ToothBrushingTest : public PhysicsTest {
protected:
    ToothBrushingTest() {
        registerToothBrushing(registry);
        scene.addSystem(std::make_unique<TweenRunner>());
        // The scene keeps a pointer to the member, so a change to `input` is seen in the next
        // frame without passing it on again.
        scene.context().input = &input;
    }

    // A white image whose alpha stands for the dirt left. The tag matches the triggerName set in
    // brush(), without which touches are ignored.
    Entity* spot(const std::string& name, float alpha) {
        Entity* e = scene.createEntity(name);
        e->setTag("dirt");
        scene.addComponent<UiRect>(*e);
        scene.addComponent<Image>(*e)->color = {1, 1, 1, alpha};
        return e;
    }

    // `howMuch` is the number of removed spots at which the brush finishes. Tests that are not
    // about finishing pass a number they do not reach.
    Brush* brush(int howMuch) {
        Entity* e = scene.createEntity("Brush");
        scene.addComponent<UiRect>(*e);
        scene.addComponent<Image>(*e);
        scene.addComponent<PointerInput>(*e);
        auto* b = scene.addComponent<Brush>(*e);
        b->triggerName = "dirt";
        b->howMuch = howMuch;
        frames(1, kDt);  // start: the brush finds its rectangle
        return b;
    }

    // Calls the handler directly, with no overlap in the physics world, so each call is exactly
    // one new touch.
    static void touch(Brush& b, Entity& s) { b.onTriggerEnter({&s, s.tag()}); }

    InputState input;
};

TEST_F(ToothBrushingTest, EveryNewTouchFadesASpotByATenthAndTheNextTouchAtZeroRemovesIt) {
    struct Case {
        float alpha;
        int touchesToRemove;
    };
    // A touch removes a spot whose alpha is already zero or less and otherwise takes off 0.1. From
    // 0.25 the alpha goes to 0.15, 0.05 and -0.05, and the fourth touch removes the spot.
    for (const Case c : {Case{1, 11}, Case{0.25f, 4}, Case{0, 1}}) {
        SCOPED_TRACE(c.alpha);
        Brush* b = brush(99);
        Entity* s = spot("Spot", c.alpha);
        float expected = c.alpha;
        for (int i = 1; i < c.touchesToRemove; ++i) {
            touch(*b, *s);
            // Subtracted step by step in float, so the expected value gathers the same rounding as
            // the spot's own alpha.
            expected = expected - 0.1f;
            EXPECT_FLOAT_EQ(s->get<Image>()->color.a, expected) << "touch " << i;
            EXPECT_FALSE(s->removalPending());
        }
        touch(*b, *s);
        EXPECT_TRUE(s->removalPending());
        // Each case has its own brush, so the count of removals starts again from zero.
        EXPECT_EQ(b->a, 1);
        frames(1, kDt);
    }
}

TEST_F(ToothBrushingTest, TheTenthTouchOfAnOpaqueSpotLeavesItJustBelowZero) {
    Brush* b = brush(1);
    Entity* s = spot("Spot", 1);
    for (int i = 0; i < 10; ++i) touch(*b, *s);
    // 0.1 has no exact float form, and ten subtractions from 1 end a hair below zero instead of on
    // it. The spot is still there because the touch that crosses zero only fades it, and the
    // eleventh removes it.
    EXPECT_LT(s->get<Image>()->color.a, 0);
    EXPECT_GT(s->get<Image>()->color.a, -1e-6f);
    EXPECT_FALSE(s->removalPending());
}

TEST_F(ToothBrushingTest, TheLastCountedSpotActivatesItsObjectsDisablesTheBrushAndPutsItAway) {
    Brush* b = brush(3);
    Entity* cheer = scene.createEntity("Cheer");
    cheer->setActive(false);
    b->objectsToActive = {EntityRef(cheer)};
    tooth away;
    away.position = {300, -200, 0};
    away.scale = {1, 1};
    away.durationDot = 0.5f;
    // The first pose is left at its defaults, so ending at (300, -200) shows that the brush took
    // the second one.
    b->teeth = {tooth{}, away};
    Probe* events = addProbe(scene.createEntity("Events"), "events");
    bind(b->events, *events, "Op");
    for (int i = 0; i < 5; ++i) {
        // With alpha 0 the first touch removes the spot, so each pass of the loop is one removal.
        Entity* s = spot("Spot" + std::to_string(i), 0);
        touch(*b, *s);
        // The third removal, i = 2, reaches the count of 3. The objects come on and the brush's
        // input goes off in that same call, and both stay so for the later spots.
        EXPECT_EQ(cheer->activeSelf(), i >= 2) << i;
        EXPECT_EQ(b->entity().get<PointerInput>()->enabled(), i < 2) << i;
    }
    // The events fire for each of the five touches, not just for the one that completes the count.
    EXPECT_EQ(events->calls, 5);
    EXPECT_EQ(b->a, 5);  // removals beyond the count are still counted
    frames(40, kDt);     // the put-away pose
    const Vec2 at = b->entity().get<UiRect>()->anchoredPosition();
    EXPECT_NEAR(at.x, 300, 0.01);
    EXPECT_NEAR(at.y, -200, 0.01);
}

TEST_F(ToothBrushingTest, OtherTagsAreIgnoredAndAPoseOutsideTheListDoesNothing) {
    Brush* b = brush(1);
    Entity* s = spot("Tile", 0.5f);
    s->setTag("tile");
    Probe* events = addProbe(scene.createEntity("Events"), "events");
    bind(b->events, *events, "Op");
    touch(*b, *s);
    EXPECT_EQ(events->calls, 0);
    EXPECT_FLOAT_EQ(s->get<Image>()->color.a, 0.5f);
    // Indexes on both sides of the list, which is empty here. Neither may start a sequence.
    b->Pose(-1);
    b->Pose(7);
    frames(2, kDt);
    EXPECT_EQ(tweens(scene).activeSequences(), 0u);
}

TEST_F(ToothBrushingTest, APoseWithoutAMoveTurnsFadesAndScalesAtOnceWhileItsWaitRuns) {
    Brush* b = brush(1);
    tooth pose;
    // Leaves out the move, so the turn, fade and scale start beside the wait and not after a move.
    pose.offPosition = true;
    pose.intervalTime = 1;
    pose.rotation = {0, 0, 40};
    pose.Fade = 0.2f;
    pose.scale = {2, 2};
    pose.durationDot = 0.5f;
    b->teeth = {pose};
    b->Pose(0);
    frames(32, kDt);  // 0.5 s: the joined tweens are done, the wait is not
    EXPECT_NEAR(b->entity().localEuler().z, 40, 0.01);
    EXPECT_NEAR(b->entity().get<Image>()->color.a, 0.2, 1e-4);
    EXPECT_NEAR(b->entity().localScale().x, 2, 1e-4);
    EXPECT_EQ(tweens(scene).activeSequences(), 1u);
    // Together 65 frames, just over the wait of one second (64 frames). The sequence lasts as long
    // as its longest part, so it ends only now.
    frames(33, kDt);
    EXPECT_EQ(tweens(scene).activeSequences(), 0u);
}

// The launch force shows in the velocity after one step: v = (F + g) * dt for 1 kg.
class MicrobeTest : public ToothBrushingTest {
protected:
    // `body` is overwritten with each new germ, so force() measures the latest one. The germ is
    // thrown in its first frame, which leaves the caller time to set more fields before that.
    Microbe* germ(Vec3 at, bool randomForce) {
        Entity* e = scene.createEntity("Germ");
        e->setLocalPosition(at);
        body = scene.addComponent<RigidBody>(*e);
        auto* m = scene.addComponent<Microbe>(*e);
        m->randomForce = randomForce;
        return m;
    }
    Vec2 force() {
        frames(1, kDt);
        const Vec2 v = body->velocity();
        // Solves the formula above for F. Gravity is -5 in y, so 5 is added back: a throw of 600
        // is read as 595 from the velocity and comes out as 600.
        return {v.x / kDt, v.y / kDt + 5};
    }
    RigidBody* body = nullptr;
};

TEST_F(MicrobeTest, TheLaunchForceFollowsTheStartPosition) {
    struct Case {
        Vec3 at;
        int minX, maxX, minY, maxY;
    };
    // Limits are inclusive. Germs left or right of the middle are pushed back towards it, and
    // those below zero also upwards. A start at height 0 gets no force at all, even off to the
    // side.
    const Case cases[] = {
        {{2, -3, 0}, -200, -101, 300, 499},
        {{-2, -3, 0}, 100, 199, 300, 499},
        {{0, -3, 0}, 0, 0, 300, 549},
        {{-2, 3, 0}, 100, 199, 0, 0},
        {{2, 3, 0}, -200, -101, 0, 0},
        {{0, 4, 0}, 0, 0, 0, 0},
        {{3, 0, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // The force is random within its range, so one throw would prove little. Twenty make a
        // wrong limit likely to show.
        for (int run = 0; run < 20; ++run) {
            germ(c.at, true);
            const Vec2 f = force();
            // Rounded because the force is worked back from a float velocity, where 100 may come
            // out as 99.9999.
            EXPECT_GE(std::lround(f.x), c.minX);
            EXPECT_LE(std::lround(f.x), c.maxX);
            EXPECT_GE(std::lround(f.y), c.minY);
            EXPECT_LE(std::lround(f.y), c.maxY);
        }
    }
    // Guards the 5 written into force(): with other gravity, the heights measured above would be
    // wrong.
    EXPECT_EQ(world->gravity().y, -5);
}

TEST_F(MicrobeTest, WithoutRandomForceAGermIsThrownStraightUpAndAnEmptyListThrowsNothing) {
    germ({1, 1, 0}, false);
    Vec2 f = force();
    EXPECT_NEAR(f.x, 0, 1e-3);
    EXPECT_NEAR(f.y, 600, 1e-2);

    Microbe* m = germ({1, 1, 0}, false);
    m->randomPosition = true;  // and no candidates
    f = force();
    EXPECT_NEAR(f.y, 0, 1e-3);
    EXPECT_EQ(m->entity().localPosition().x, 1);

    m = germ({1, 1, 0}, false);
    m->randomPosition = true;
    // A single candidate makes the random choice certain.
    m->randPos = {randomPos{{-4, -2, 0}}};
    frames(1, kDt);
    EXPECT_EQ(m->entity().localPosition().x, -4);  // moved there, then thrown straight up
}

TEST_F(MicrobeTest, ACaughtGermPopsAndGoesASecondLaterABorderRemovesItAtOnce) {
    Entity* pop = scene.createEntity("Pop");
    Microbe* m = germ({0, 0, 0}, false);
    Entity& g = m->entity();
    // The three parts that a catch has to switch off, so that the germ can't be touched, seen or
    // moved while it waits for its removal.
    scene.addComponent<CircleTrigger>(g);
    scene.addComponent<Image>(g);
    scene.addComponent<TransformMove>(g);
    m->mouseTag = "finger";
    m->destroyTag = "border";
    m->part = EntityRef(pop);
    frames(1, kDt);
    // A tag that is neither the finger's nor the border's changes nothing.
    m->onTriggerEnter({pop, "wall"});
    EXPECT_FALSE(g.removalPending());
    m->onTriggerEnter({pop, "finger"});
    EXPECT_FALSE(g.get<CircleTrigger>()->enabled());
    EXPECT_FALSE(g.get<Image>()->enabled());
    EXPECT_FALSE(g.get<TransformMove>()->enabled());
    ASSERT_EQ(g.childCount(), 1);
    EXPECT_EQ(g.child(0)->name(), "Pop");
    // `g` must not be used after the germ is gone. The EntityRef can still be asked, and gives
    // null by then.
    const EntityRef ref(&g);
    // 60 frames are about 0.94 s, so the germ is still there. Eight more make 1.06 s, past the
    // second.
    frames(60, kDt);
    EXPECT_TRUE(ref.get());
    frames(8, kDt);
    EXPECT_FALSE(ref.get());

    Microbe* other = germ({0, 0, 0}, false);
    other->destroyTag = "border";
    other->onTriggerEnter({pop, "border"});
    EXPECT_TRUE(other->entity().removalPending());
}

class CatcherTest : public ToothBrushingTest {
protected:
    // Each call replaces `bar`, `clock` and `probe`, so later checks see only the newest catcher.
    // The first frame already runs its clock, which lasts one second.
    MicrobeMousePos* catcher(float howMuch) {
        Entity* e = scene.createEntity("Catcher");
        scene.addComponent<CircleTrigger>(*e)->setEnabled(false);
        Entity* barEntity = scene.createEntity("Bar");
        Entity* clockEntity = scene.createEntity("Clock");
        auto* c = scene.addComponent<MicrobeMousePos>(*e);
        c->tag = "germ";
        c->howMuch = howMuch;
        c->clockTime = 1;
        bar = scene.addComponent<Image>(*barEntity);
        bar->fillAmount = 0;
        clock = scene.addComponent<Image>(*clockEntity);
        c->bar = Ref<Image>(bar);
        c->clock = Ref<Image>(clock);
        probe = addProbe(scene.createEntity("Events"), "events");
        bind(c->clockEvent, *probe, "Mark", 1);
        bind(c->endEvent, *probe, "Op");
        frames(1, kDt);
        return c;
    }
    void caught(MicrobeMousePos& c) {
        Entity* g = scene.createEntity("Germ");
        g->setTag("germ");
        c.onTriggerEnter({g, "germ"});
    }
    Image* bar = nullptr;
    Image* clock = nullptr;
    Probe* probe = nullptr;
};

TEST_F(CatcherTest, EachCatchFillsTheBarByAShareAndTheEndEventFiresFromTheLastOneOn) {
    MicrobeMousePos* c = catcher(4);
    for (int i = 1; i <= 5; ++i) {
        caught(*c);
        EXPECT_FLOAT_EQ(bar->fillAmount, std::min(1.0f, 0.25f * float(i)));
        // With a count of 4 the calls go 0, 0, 0, 1, 2: the end event fires at the fourth catch
        // and again at the fifth.
        EXPECT_EQ(probe->calls, std::max(0, i - 3)) << i;
    }
    MicrobeMousePos* none = catcher(0);  // an infinite share: full at the first catch
    caught(*none);
    EXPECT_EQ(bar->fillAmount, 1);
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(CatcherTest, AnEmptyClockHidesItselfAndFiresEveryFrameACatchRefillsItUnseen) {
    MicrobeMousePos* c = catcher(5);
    frames(32, kDt);
    // 33 of 64 frames have run, which leaves the clock a little under half full.
    EXPECT_NEAR(clock->fillAmount, 1 - 33 * kDt, 1e-4);  // the start frame ran the clock too
    EXPECT_TRUE(clock->entity().activeSelf());
    // Empties the recorded lines, so that the counts below start from here.
    take();
    // Brings the clock to 66 frames, two more than it lasts, so it runs out within this batch.
    frames(33, kDt);
    EXPECT_FALSE(clock->entity().activeSelf());
    Lines marks = take();
    const auto fired = std::count(marks.begin(), marks.end(), "events:Mark 1");
    frames(3, kDt);
    // One mark for each of the three frames: the event goes on firing although the clock is
    // hidden.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "events:Mark 1"), 3);
    EXPECT_GE(fired, 1);
    caught(*c);
    EXPECT_EQ(clock->fillAmount, 1);
    EXPECT_FALSE(clock->entity().activeSelf());
}

TEST_F(CatcherTest, TheTrailAndTheAreaAreOnOnlyWhileTheFingerIsDown) {
    MicrobeMousePos* c = catcher(5);
    Entity* trailEntity = scene.createEntity("Trail");
    trailEntity->setActive(false);
    c->mainParticle = Ref<ParticleSystem>(scene.addComponent<ParticleSystem>(*trailEntity));
    auto* area = c->entity().get<CircleTrigger>();
    // Held and pressed are set together, as in the first frame of a real press.
    input.pointerHeld = true;
    input.pointerPressed = true;
    frames(1, kDt);
    EXPECT_TRUE(area->enabled());
    EXPECT_TRUE(trailEntity->activeSelf());
    // Clears held and pressed first, so the release frame does not look like a finger still down.
    input = {};
    input.pointerReleased = true;
    frames(1, kDt);
    EXPECT_FALSE(area->enabled());
    EXPECT_FALSE(trailEntity->activeSelf());
}

}  // namespace
}  // namespace pimpo::test
