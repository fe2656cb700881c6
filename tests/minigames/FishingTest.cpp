// The fishing Scripts on small hand-built scenes: swimmers sent from both sides, the cast and its
// target, catches of fish and rubbish, the bucket's order and the bar's shares.
#include <gtest/gtest.h>

#include "game/Registration.h"
#include "minigames/fishing/fishing.h"
#include "minigames/fishing/hook.h"
#include "platform/core/InputState.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "sequencing/TransformMove.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// Drives one hook through casts and catches on a scene built in code, and a spawner through ten
// seconds of swimmers. The hook tests share the fixture's hook, bar, bucket and win probe:
// contact() hands the hook a swimmer without a physics overlap, press() gives it a pointer press,
// and stepped frames then run its delays. A frame lasts 0.25 s, the same as hookDuration and
// timeAfterAnimHook, so such a stage takes one frame. The spawner test builds its own scene and
// uses none of this.
class FishingTest : public SceneTest {
protected:
    FishingTest() {
        registerAll(registry);
        scene.context().input = &input;
        // An orthographicSize of 540 on a screen 1080 pixels high makes one pixel one world unit,
        // with screen (960, 540) at the world's origin.
        screen = {1920, 1080};
        Entity* cam = scene.createEntity("Main Camera");
        cam->setTag("MainCamera");
        cam->setLocalPosition({0, 0, -10});
        scene.addComponent<Camera>(*cam)->orthographicSize = 540;
        Entity* h = scene.createEntity("Hook");
        // The rest position; a finished cast is expected back at this x.
        h->setLocalPosition({300, 40, 0});
        scene.addComponent<BoxTrigger>(*h);
        bar = scene.addComponent<Image>(*scene.createEntity("Bar"));
        bar->fillAmount = 0;
        bucket = scene.createEntity("Bucket");
        fisher = scene.addComponent<hook>(*h);
        fisher->hookDuration = 0.25f;
        fisher->timeAfterAnimHook = 0.25f;
        fisher->fishTag = "fish";
        fisher->garbageTag = "garbage";
        fisher->bar = Ref<Image>(bar);
        fisher->useBucket = true;
        fisher->bucket = EntityRef(bucket);
        fisher->divideScaleTo = 2;
        fisher->EventAfterWin.add({Ref<Component>(probe), probe->type().operation("Op"), {}});
    }

    // A swimmer like the scene's: sprite, trigger area, mover, and a fish's hidden first child.
    Entity* swimmer(const char* tag) {
        Entity* e = scene.createEntity(tag);
        e->setTag(tag);
        scene.addComponent<SpriteRenderer>(*e);
        scene.addComponent<BoxTrigger>(*e);
        scene.addComponent<TransformMove>(*e);
        // This must stay the first child: the bucket test reads the faded picture through
        // child(0).
        Entity* caught = scene.createEntity("Caught", e);
        scene.addComponent<SpriteRenderer>(*caught);
        caught->setActive(false);
        return e;
    }

    // The flag is up for a single frame, like a real tap; left set, it would be seen as a new
    // press in later frames. pointerPosition keeps its last value.
    void press(Vec2 screenPoint) {
        input.pointerPosition = screenPoint;
        input.pointerPressed = true;
        scene.frame(kStep);
        input.pointerPressed = false;
    }

    // The call bypasses the BoxTrigger, so it arrives even while the hook's trigger is disabled.
    // Tests therefore step frames until one catch is over before the next contact.
    void contact(Entity* other) { fisher->onTriggerEnter({other, other->tag()}); }

    InputState input;
    Image* bar = nullptr;
    Entity* bucket = nullptr;
    hook* fisher = nullptr;
    // Member initialisers run before the constructor's body, so the probe already exists when the
    // body binds it to EventAfterWin.
    Probe* probe = addProbe(scene.createEntity("Win"), "win");
};

TEST_F(FishingTest, TheBarFillsByItsSharesAndTheWinFiresFromTheFishThatFillsIt) {
    struct Case {
        float reward;
        int fish;
        float bar;
        int wins;
    };
    // Each fish adds 1 / reward: four at a reward of 5 give 0.8 and no win. With seven, the bar
    // stays at 1 and the fifth, sixth and seventh each fire the event, hence 3 wins.
    const Case cases[] = {{5, 4, 0.8f, 0}, {5, 5, 1, 1}, {5, 7, 1, 3}, {3, 3, 1, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.reward << " / " << k.fish);
        fisher->howMuchReward = k.reward;
        // Run by hand so that this case's howMuchReward is in place before its first contact. The
        // bar and the call count are cleared next, because the cases share one fixture.
        fisher->start();
        bar->fillAmount = 0;
        probe->calls = 0;
        for (int i = 0; i < k.fish; ++i) {
            contact(swimmer("fish"));
            frames(4);  // 0.25 + 0.4 + 0.25 s of hanging and fading
        }
        EXPECT_NEAR(bar->fillAmount, k.bar, 1e-5);
        EXPECT_EQ(probe->calls, k.wins);
    }
}

TEST_F(FishingTest, CaughtFishLandInTheBucketSmallerAndInOrder) {
    fisher->howMuchReward = 5;
    frames(1);
    for (int i = 0; i < 3; ++i) {
        contact(swimmer("fish"));
        // Despite its name, triggeredOnce is false during a catch and true again once the hook is
        // ready, in step with the hook's own trigger.
        EXPECT_FALSE(fisher->triggeredOnce);
        EXPECT_FALSE(fisher->entity().get<BoxTrigger>()->enabled());
        frames(4);
    }
    frames(1);  // the last copy fades in
    ASSERT_EQ(bucket->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const Entity* copy = bucket->child(i);
        // Later fish lie over earlier ones, with orders 1, 2 and 3; the scale of 1 divided by
        // divideScaleTo gives 0.5.
        EXPECT_EQ(copy->get<SpriteRenderer>()->sortingOrder, i + 1);
        EXPECT_FLOAT_EQ(copy->localScale().x, 0.5f);
        EXPECT_FALSE(copy->get<BoxTrigger>()->enabled());
        EXPECT_FLOAT_EQ(copy->get<SpriteRenderer>()->color.a, 1);  // faded in again
        EXPECT_EQ(copy->child(0)->get<SpriteRenderer>()->color.a, 0);
    }
    EXPECT_TRUE(fisher->triggeredOnce);
    EXPECT_TRUE(fisher->entity().get<BoxTrigger>()->enabled());
}

TEST_F(FishingTest, RubbishIsLiftedDroppedAndSwimsOnWithoutItsTrigger) {
    Entity* sea = scene.createEntity("Sea");
    Entity* boot = swimmer("garbage");
    // A parent of its own lets the test tell a boot put back where it came from apart from one
    // merely let go at the scene's root.
    boot->setParent(sea, false);
    frames(1);
    contact(boot);
    EXPECT_EQ(boot->parent(), &fisher->entity());
    EXPECT_FALSE(boot->get<TransformMove>()->enabled());
    frames(5);  // 0.25 + 0.4 + 0.25 + 0.25 s
    EXPECT_EQ(boot->parent(), sea);
    EXPECT_TRUE(boot->get<TransformMove>()->enabled());
    // The trigger stays off after the drop, so the same boot cannot be hooked a second time.
    EXPECT_FALSE(boot->get<BoxTrigger>()->enabled());
    EXPECT_TRUE(fisher->triggeredOnce);
    EXPECT_EQ(bar->fillAmount, 0);
}

TEST_F(FishingTest, OnlyAPressInTheWaterCastsAndAPressDuringTheDelayRedirectsIt) {
    frames(1);
    press({960, 900});  // the sky: no cast
    EXPECT_TRUE(fisher->once);
    press({200, 300});  // the water, world (-760, -240)
    // once is true while a cast may start and false while one is under way.
    EXPECT_FALSE(fisher->once);
    // Above the water in the frame the hook flies: no new cast, but the new target (one leg
    // takes that frame's time).
    press({960, 700});
    // Screen (960, 700) less (960, 540) is world (0, 160): the hook went to the second press, not
    // to (-760, -240).
    EXPECT_NEAR(fisher->entity().worldPosition().x, 0, 1e-3);
    EXPECT_NEAR(fisher->entity().worldPosition().y, 160, 1e-3);
    frames(1);
    EXPECT_TRUE(fisher->once);
    EXPECT_NEAR(fisher->entity().worldPosition().x, 300, 1e-3);
}

TEST(FishingSpawner, SwimmersComeFromBothSidesTurnedToSwimInwards) {
    Registry registry;
    registerAll(registry);
    Log log;
    log.setEcho(false);
    Random random{3};
    Screen screen;
    // The scene holds pointers to the objects above, so it is declared last and destroyed first.
    Scene scene{Context{.registry = &registry, .log = &log, .random = &random, .screen = &screen}};
    Entity* fish = scene.createEntity("Fish");
    auto* mover = scene.addComponent<TransformMove>(*fish);
    auto* spawner = scene.addComponent<fishing>(*scene.createEntity("Spawner"));
    spawner->spawnObjects = {EntityRef(fish)};
    spawner->spawnTime = 0.5f;
    spawner->minSpeed = 100;
    spawner->maxSpeed = 200;
    scene.frame(0.25f);
    EXPECT_EQ(spawner->entity().childCount(), 0);  // the first after one interval
    bool left = false, right = false;
    for (int i = 0; i < 40; ++i) {
        scene.frame(0.25f);
        if (spawner->entity().childCount() == 0) continue;
        const Entity* last = spawner->entity().child(spawner->entity().childCount() - 1);
        const Vec3 p = last->localPosition();
        EXPECT_TRUE(p.x == 2300 || p.x == -2300);
        EXPECT_GE(p.y, -867);
        EXPECT_LE(p.y, -328);
        // The mover's x is negative for both sides; the half turn about y is what makes a fish
        // from -2300 swim inwards.
        EXPECT_EQ(last->localEuler().y, p.x > 0 ? 0 : 180);
        // mover belongs to the template, not to the copy in last, so the drawn speed is expected
        // on the template itself.
        EXPECT_GE(-mover->vector.x, 100);
        EXPECT_LE(-mover->vector.x, 200);
        (p.x > 0 ? right : left) = true;
    }
    // 41 frames of 0.25 s make 10.25 s, which holds 20 whole intervals of 0.5 s.
    EXPECT_EQ(spawner->entity().childCount(), 20);
    EXPECT_TRUE(left && right);
}

}  // namespace
}  // namespace pimpo::test
