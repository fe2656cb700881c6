// The fruit-collecting Scripts on small scenes built in code, and the shipped scene played with
// the basket slid under the falling fruit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/MainCanvas.h"
#include "minigames/collecting/Basket.h"
#include "minigames/collecting/Collecting.h"
#include "minigames/collecting/RegisterCollecting.h"
#include "platform/core/InputState.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaSystem.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "sequencing/AnimationManagerDemo.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

// Tests the fruit dropping and the basket separately, then together in the shipped scene.
// CollectingTest builds a camera, a fitted canvas and a Collecting script, and gives the scene an
// InputState that tests write to directly. BasketTest, whose constructor runs after that one, puts
// a Basket on the same canvas, with a bar and a reaction. The tests set the scripts' fields,
// advance time with frames() or call the handlers themselves, then read the sprites, tags and
// positions left behind. The last test uses neither fixture: it steps a whole simulation and
// steers the pointer between steps.
class CollectingTest : public PhysicsTest {
protected:
    CollectingTest() {
        registerCollecting(registry);
        scene.addSystem(std::make_unique<TweenRunner>());
        scene.context().input = &input;
        screen = {1920, 1080};
        Entity* cam = scene.createEntity("Camera");
        cam->setLocalPosition({0, 0, -10});
        auto* camera = scene.addComponent<Camera>(*cam);
        camera->orthographicSize = 5;
        canvasEntity = scene.createEntity("Canvas");
        canvas = scene.addComponent<Canvas>(*canvasEntity);
        canvas->camera = Ref<Camera>(camera);
        scene.addComponent<UiRect>(*canvasEntity);
        canvas->fitToCamera();
        collecting = scene.addComponent<Collecting>(*canvasEntity);
    }

    // Adds both a UiRect and an Image because the tests read a position from one and a sprite or
    // colour from the other. The fruit template, the basket and the caught fruits all come from
    // here.
    Entity* element(const std::string& name, Entity* parent) {
        Entity* e = scene.createEntity(name, parent);
        scene.addComponent<UiRect>(*e);
        scene.addComponent<Image>(*e);
        return e;
    }

    InputState input;
    Entity* canvasEntity = nullptr;
    Canvas* canvas = nullptr;
    Collecting* collecting = nullptr;
};

TEST_F(CollectingTest, EveryThirdFruitIsTheGoalOthersAreRightOnlyInTheGoalsGlowForm) {
    Collecting& c = *collecting;
    c.neededSprites = {"sprites/fruit_apple.png"};
    // The glow picture lies in another folder and still counts as the goal's, so the folders need
    // not agree. The plain apple is in this list too: in the first or second place of three it
    // must stay untagged, although the same picture in third place is tagged.
    c.allSprites = {"sprites/x/fruit_apple_glow.png", "sprites/fruit_pear.png",
                    "sprites/fruit_apple.png"};
    c.fruitTag = "good";
    c.addGlowName = "_glow";
    c.instantTime = 0.25f;
    c.minusX = -100;
    c.plusX = 100;
    c.Play = true;
    // The template sits under an inactive holder, not directly on the canvas, so the loop over the
    // canvas's children meets only dropped copies and i can be compared with smth.
    Entity* holder = scene.createEntity("Templates", canvasEntity);
    holder->setActive(false);
    c.fruit = EntityRef(element("Fruit", holder));
    frames(2, 0.25f);  // start, then the countdown of 1 s is already over: txtCount starts at 1
    frames(60, 0.25f);
    // 60 frames of 0.25 s give 15 s of dropping. At least 12 fruits mean four goal places, 3, 6, 9
    // and 12, so the checks below cannot pass on an empty canvas.
    ASSERT_GE(c.smth, 12);
    int i = 0;
    for (Entity* child : canvasEntity->children()) {
        if (child->name() != "Fruit") continue;
        ++i;
        const std::string& sprite = child->get<Image>()->sprite;
        const bool right = child->tag() == "good";
        if (i % 3 == 0) {
            EXPECT_EQ(sprite, "sprites/fruit_apple.png") << i;
            EXPECT_TRUE(right) << i;
        } else {
            EXPECT_EQ(right, sprite == "sprites/x/fruit_apple_glow.png") << i << " " << sprite;
        }
        const float x = child->get<UiRect>()->anchoredPosition().x;
        EXPECT_GE(x, -100);
        EXPECT_LE(x, 100);
    }
    EXPECT_EQ(i, c.smth);
}

TEST_F(CollectingTest, TheCountdownShowsThreeTwoOneAfterTheFirstDragThenTheFirstFruitDrops) {
    Collecting& c = *collecting;
    c.neededSprites = {"sprites/fruit_apple.png"};
    c.txtCount = 3;
    Entity* label = scene.createEntity("Label", canvasEntity);
    c.txt = Ref<Text>(scene.addComponent<Text>(*label));
    Entity* holder = scene.createEntity("Templates", canvasEntity);
    holder->setActive(false);
    c.fruit = EntityRef(element("Fruit", holder));
    // With 10 s between fruits the count must still be 1 at the end: at most 16 + 4 frames of 0.25
    // s follow Play, which is 5 s. A second fruit in that time would mean a second routine.
    c.instantTime = 10;
    frames(8, 0.25f);  // nothing before the basket moves
    EXPECT_EQ(c.smth, 0);
    EXPECT_EQ(c.txt->text, "");
    c.Play = true;
    std::vector<std::string> shown;
    // A text is recorded only when it changes, so several frames showing 3 leave one entry. The
    // loop ends early once txt reads empty; otherwise its 16 frames allow 4 s for the countdown.
    for (int i = 0; i < 16 && c.txt.get(); ++i) {
        frames(1, 0.25f);
        if (Text* t = c.txt.get(); t && (shown.empty() || shown.back() != t->text))
            shown.push_back(t->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(c.txt.get());
    EXPECT_EQ(c.smth, 1);
    frames(4, 0.25f);
    EXPECT_EQ(c.smth, 1);  // one Routine only
}

class BasketTest : public CollectingTest {
protected:
    BasketTest() {
        Entity* e = element("Basket", canvasEntity);
        basket = scene.addComponent<Basket>(*e);
        basket->Canvas_Drag = Ref<Canvas>(canvas);
        basket->maxMinusPos = -500;
        basket->maxPlusPos = 500;
        basket->fruitTag = "good";
        reaction = scene.addComponent<AnimationManagerDemo>(*e);
        bar = scene.addComponent<Image>(*scene.createEntity("Bar"));
        bar->fillAmount = 0;
        basket->bar = Ref<Image>(bar);
        // The drag test expects this height of -300 to stay unchanged. The frame after it lets the
        // new scripts start before a test calls them.
        e->get<UiRect>()->setAnchoredPosition({0, -300});
        frames(1, kDt);
    }
    // Makes a new fruit at each call, so no catch reuses one that is already fading.
    Entity* fruit(const std::string& tag) {
        Entity* f = element("Fruit", canvasEntity);
        f->setTag(tag);
        return f;
    }
    Basket* basket = nullptr;
    AnimationManagerDemo* reaction = nullptr;
    Image* bar = nullptr;
};

TEST_F(BasketTest, TheBasketFollowsTheFingerSidewaysOnlyAndStopsAtItsLimits) {
    struct Case {
        float screenX;
        float anchoredX;
    };
    // 1920 x 1080 screen: one canvas unit per pixel, the centre at 960.
    for (const Case c : {Case{1160, 200}, Case{1900, 500}, Case{10, -500}}) {
        // The pointer's height of 900 must be ignored. Across, 1160 - 960 = 200 is taken as it is,
        // while 1900 - 960 = 940 is cut to maxPlusPos 500 and 10 - 960 = -950 to maxMinusPos -500.
        input.pointerPosition = {c.screenX, 900};
        basket->Drag();
        const Vec2 at = basket->rect->anchoredPosition();
        EXPECT_NEAR(at.x, c.anchoredX, 0.01) << c.screenX;
        EXPECT_NEAR(at.y, -300, 0.01);
    }
    // Nothing in this test sets Play, so Drag itself has to release the countdown.
    EXPECT_TRUE(collecting->Play);
}

TEST_F(BasketTest, FiveRightFruitsFillTheBarExactlyAndEndTheSceneAWrongOnePlaysTheReaction) {
    // The marker makes the end of the scene visible without loading another one: the controller
    // switches it on once the full bar sets off the ending.
    Entity* marker = scene.createEntity("Marker");
    marker->setActive(false);
    auto* controller = scene.addComponent<MainCanvas>(*scene.createEntity("Controller"));
    controller->enableObjects = true;
    controller->activeObjects = {EntityRef(marker)};
    basket->mainCanvas = Ref<MainCanvas>(controller);
    basket->playEnd = true;
    Entity* shown = scene.createEntity("Shown");
    shown->setActive(false);
    basket->fruits = {EntityRef(shown)};
    scene.addSystem(std::make_unique<MediaSystem>(repoContent(), nullptr));
    Entity* sounds = scene.createEntity("Sounds");
    auto* drop = scene.addComponent<AudioSource>(*sounds);
    auto* sparkle = scene.addComponent<AudioSource>(*sounds);
    for (AudioSource* s : {drop, sparkle}) {
        s->clip = "sounds/catching/catch.wav";
        // With playOnAwake off, a source found playing can only have been started by a catch.
        s->playOnAwake = false;
    }
    basket->audioDrop = Ref<AudioSource>(drop);
    basket->audioParticle = Ref<AudioSource>(sparkle);

    Entity* wrong = fruit("");
    // The handler is called directly with the fruit and its tag, so the result does not depend on
    // colliders or a physics step.
    basket->onTriggerEnter({wrong, ""});
    EXPECT_TRUE(reaction->Play);
    EXPECT_EQ(bar->fillAmount, 0);
    for (int i = 1; i <= 5; ++i) {
        basket->onTriggerEnter({fruit("good"), "good"});
        // Both sounds play their own clip at their own volume, not as extra one-shots.
        for (const AudioSource* s : {drop, sparkle}) {
            EXPECT_TRUE(s->isPlaying()) << i;
            EXPECT_EQ(s->oneShotsStarted(), 0) << i;
        }
        // One frame is allowed for the ending to take effect; the marker must stay off through
        // four catches and be on right after the fifth.
        frames(1, kDt);
        EXPECT_EQ(marker->activeSelf(), i == 5) << i;
    }
    // Compared without a tolerance: the five additions must reach exactly 1, with no rounding left
    // over.
    EXPECT_EQ(bar->fillAmount, 1.0f);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(basket->x, 1);
    basket->onTriggerEnter({fruit("good"), "good"});  // a sixth: the bar stays full
    EXPECT_EQ(bar->fillAmount, 1.0f);
    // Together with the five frames in the loop this makes 15 since the wrong fruit was caught.
    // Its pointer is still used below, so a caught fruit must not be destroyed by then.
    frames(10, kDt);
    EXPECT_EQ(wrong->get<Image>()->color.a, 0);  // faded out, right or wrong
}

// The basket slides under the nearest falling fruit that is right, as a child would steer it.
TEST(CollectingFruitScene, SlidingTheBasketUnderTheRightFruitsFillsTheBarAndEndsInTheMenu) {
    Vec2 start;
    {
        // A run of one frame supplies the basket's screen position, because the press has to be in
        // the event list before the real simulation is created.
        auto first = simulate({{"scene", "CollectingFruit"}, {"frames", 1}}, repoContent());
        ASSERT_TRUE(first);
        first->run();
        start = elementScreenCentre(*first->engine().scene().find("Canvas/Basket")).value();
    }
    // The press comes from the timeline; the steering writes the held pointer's position.
    nlohmann::json input{{"scene", "CollectingFruit"}, {"seconds", 80}};
    input["events"] = {{{"at", 0.5}, {"do", "pointerDown"}, {"x", start.x}, {"y", start.y}}};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    Scene& scene = sim->engine().scene();
    InputState& in = sim->engine().input();
    float lastBar = 0;
    while (sim->step()) {
        if (scene.info().name == "Menu") break;
        // Steering waits until 0.6 s, after the press at 0.5 s. The Loading scene is stepped
        // through without it, and lastBar keeps the value from the last step in the fruit scene.
        if (scene.info().name != "CollectingFruit" || sim->clock() < 0.6) continue;
        lastBar = scene.find("Canvas/Bar/Fill")->get<Image>()->fillAmount;
        // With nothing to catch the child wiggles the basket (the first move starts the game).
        float targetX = start.x + 150 * std::sin(float(sim->clock()) * 3),
              lowest = std::numeric_limits<float>::max();
        for (Entity* e : scene.find("Canvas")->children()) {
            if (e->name() != "Fruit" || e->tag() != "good") continue;
            const auto at = elementScreenCentre(*e);
            // A fruit at 200 or below is no longer a target, and the basket turns to the next one
            // up.
            if (at && at->y > 200 && at->y < lowest) lowest = at->y, targetX = at->x;
        }
        // The pointer moves at most 25 pixels a step, so a target 300 pixels away takes 12 steps
        // and the basket slides instead of jumping.
        const float step = std::clamp(targetX - in.pointerPosition.x, -25.0f, 25.0f);
        in.pointerPosition = {in.pointerPosition.x + step, start.y};
    }
    EXPECT_EQ(lastBar, 1.0f);
    EXPECT_EQ(sceneNames(sim->trace()),
              (std::vector<std::string>{"CollectingFruit", "Loading", "Menu"}));
}

}  // namespace
}  // namespace pimpo::test
