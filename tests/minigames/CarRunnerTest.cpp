// The car runner's Scripts on small scenes built in code, and the shipped scene driven through
// the simulator: won by steering for the rewards, lost by keeping out of their way.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

#include "minigames/runner/Car.h"
#include "minigames/runner/RegisterRunner.h"
#include "minigames/runner/RunnerInstant.h"
#include "minigames/runner/RunnerManager.h"
#include "platform/core/InputState.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/UiRect.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

// Puts a Car with its bar, clock and pointer event system into a bare scene and calls its trigger
// methods directly, so no physics contact is needed. The car's three events are bound to a probe
// that logs "Mark" with 1 for the win, 2 for a barrier and 3 for the empty clock, and the tests
// count those lines.
class CarTest : public PhysicsTest {
protected:
    CarTest() {
        registerRunner(registry);
        events = scene.addComponent<PointerEventSystem>(
            *scene.createEntity(std::string(PointerEventSystem::kEntityName)));
        Entity* e = scene.createEntity("Car");
        car = scene.addComponent<Car>(*e);
        car->barrierTag = "barrier";
        car->rewardTag = "reward";
        car->swampTag = "swamp";
        car->timeScaleSwamp = 0.4f;
        // Five rewards fill the bar, so each one is worth 0.2 of it.
        car->howMuchReward = 5;
        car->clockTime = 1;
        bar = scene.addComponent<Image>(*scene.createEntity("Bar"));
        bar->fillAmount = 0;
        clock = scene.addComponent<Image>(*scene.createEntity("Clock"));
        car->bar = Ref<Image>(bar);
        car->clock = Ref<Image>(clock);
        probe = addProbe(scene.createEntity("Events"), "events");
        bind(car->Event, *probe, "Mark", 1);
        bind(car->barrierEvent, *probe, "Mark", 2);
        bind(car->clockEvent, *probe, "Mark", 3);
        road = scene.createEntity("Road");
        // The first frame gets start-up out of the way, and take() drops whatever it logged, so
        // the tests count from an empty log.
        frames(1, kDt);
        take();
    }
    // Creates the met entity under the road and reports the contact to the car at once. The tag
    // travels in the trigger argument, and the entity merely gets it as its name.
    void meet(const std::string& tag) {
        Entity* other = scene.createEntity(tag, road);
        scene.addComponent<UiRect>(*other);
        car->onTriggerEnter({other, tag});
    }
    // Counts whole lines logged since the last take(), so calling take() also resets the count.
    long marks(int n) {
        const std::string m = "events:Mark " + std::to_string(n);
        return std::count(lines.begin(), lines.end(), m);
    }
    PointerEventSystem* events = nullptr;
    Car* car = nullptr;
    Image* bar = nullptr;
    Image* clock = nullptr;
    Probe* probe = nullptr;
    Entity* road = nullptr;
};

TEST_F(CarTest, RewardsFillTheBarAndTheFifthWinsBarriersTakeAStepOnlyWhenThereIsOne) {
    // With nothing collected, a barrier fires its event but leaves the count at 0 instead of
    // taking it below.
    meet("barrier");  // an empty bar: only the event
    EXPECT_EQ(marks(2), 1);
    EXPECT_EQ(bar->fillAmount, 0);
    EXPECT_EQ(car->count, 0);
    for (int i = 1; i <= 4; ++i) meet("reward");
    EXPECT_NEAR(bar->fillAmount, 0.8, 1e-5);
    // Four rewards make 0.8; the barrier takes one step back, to 0.6 and a count of 3. Two more
    // rewards are then needed, and the win fires on the second of them, once.
    meet("barrier");
    EXPECT_NEAR(bar->fillAmount, 0.6, 1e-5);
    EXPECT_EQ(car->count, 3);
    EXPECT_EQ(marks(1), 0);
    meet("reward");
    meet("reward");
    EXPECT_EQ(marks(1), 1);  // count back at exactly five
    // Two barriers and six rewards were met, and all eight are still children until the next frame
    // runs.
    EXPECT_EQ(road->childCount(), 8);
    frames(1, kDt);
    int rewardsLeft = 0;
    for (Entity* c : road->children()) rewardsLeft += c->tag() == "reward";
    EXPECT_EQ(rewardsLeft, 0);  // each reward is removed when collected
}

TEST_F(CarTest, TheClockRunsFromEnableBoolAndOnceEmptyFiresEveryFrameAndForbidsTheWin) {
    frames(10, kDt);
    EXPECT_EQ(clock->fillAmount, 1);  // idle until the scene starts it
    car->EnableBool();
    // Enough frames to run past the clock time of 1 s. The ten frames before EnableBool left the
    // clock full, so they do not count towards it.
    frames(64, kDt);
    EXPECT_TRUE(car->clockEnd);
    EXPECT_FALSE(clock->entity().activeSelf());
    // Drops the marks from the frames in which the clock was already empty, so that three more
    // frames must give exactly three.
    take();
    frames(3, kDt);
    EXPECT_EQ(marks(3), 3);
    // The same five rewards that win in the test above fill the bar here as well, but with the
    // clock ended the win event stays away.
    for (int i = 0; i < 5; ++i) meet("reward");
    EXPECT_EQ(clock->fillAmount, 1);  // refilled, still hidden, and no win
    EXPECT_FALSE(clock->entity().activeSelf());
    EXPECT_EQ(marks(1), 0);
    EXPECT_NEAR(bar->fillAmount, 1, 1e-5);
}

TEST_F(CarTest, ASwampSlowsTheGameAndBlocksInputUntilTheCarIsOutWhateverTheScaleWasBefore) {
    // A scale other than 1 beforehand shows that leaving the swamp sets the speed to 1 and does
    // not bring back the earlier 0.5.
    scene.setTimeScale(0.5f);
    Entity* swamp = scene.createEntity("Swamp");
    car->onTriggerEnter({swamp, "swamp"});
    EXPECT_FLOAT_EQ(scene.time().timeScale, 0.4f);
    EXPECT_FALSE(events->enabled());
    // The exit comes with a null entity, as the swamp may be removed while the car is still in it.
    // The car must go by the tag and not touch the entity.
    car->onTriggerExit({nullptr, "swamp"});  // gone with its stretch
    EXPECT_EQ(scene.time().timeScale, 1);
    EXPECT_TRUE(events->enabled());
    car->onTriggerExit({swamp, "barrier"});
    EXPECT_TRUE(events->enabled());
}

TEST_F(CarTest, ACarRemovedInsideASwampLeavesTheGameAtNormalSpeed) {
    // No exit is sent in this test, so the car's own removal has to restore the speed and the
    // pointer events.
    car->onTriggerEnter({scene.createEntity("Swamp"), "swamp"});
    scene.destroy(&car->entity());
    frames(1, kDt);
    EXPECT_EQ(scene.time().timeScale, 1);
    EXPECT_TRUE(events->enabled());
}

// Builds stretches of road in code and lets a frame run, after which the RunnerManager has laid
// out its barriers, swamps and rewards.
class StretchTest : public PhysicsTest {
protected:
    StretchTest() { registerRunner(registry); }
    // A stretch with two rows of three barriers, `places` reward places, a RunnerManager.
    Entity* stretch(int places, int howMuch, Entity* parent) {
        Entity* s = scene.createEntity("Stretch", parent);
        scene.addComponent<UiRect>(*s);
        auto* m = scene.addComponent<RunnerManager>(*s);
        for (int i = 0; i < 3; ++i) {
            m->barriers.push_back(EntityRef(barrier("Barrier", s)));
            m->barriers1.push_back(EntityRef(barrier("Upper", s)));
        }
        for (int i = 0; i < places; ++i) {
            // Reward places come from the same helper as the barriers and start hidden, so a place
            // that is active after the layout is one that was drawn.
            Entity* r = barrier("Reward", s);
            r->setActive(false);
            m->reward.push_back(EntityRef(r));
        }
        m->rewardSprites = {"sprites/star.png", "sprites/fruit_apple.png"};
        m->swamp = "sprites/swamp.png";
        m->swampTag = "swamp";
        m->howMuch = howMuch;
        return s;
    }
    Entity* barrier(const std::string& name, Entity* parent) {
        Entity* e = scene.createEntity(name, parent);
        e->setTag("barrier");
        scene.addComponent<UiRect>(*e);
        scene.addComponent<Image>(*e);
        return e;
    }
};

TEST_F(StretchTest, EachRowLosesOneBarrierAndGetsOneSwampAndTheRewardDrawsMayRepeat) {
    Entity* road = scene.createEntity("Road");
    std::set<int> shownCounts;
    // The layout is random, so it is repeated and each run is checked. Three draws over three
    // places can hit the same place again and show 1, 2 or 3 rewards. If the draws are even, two
    // rewards come up in 2/3 of the runs, and the chance of seeing the same number 40 times is
    // below one in a million.
    for (int run = 0; run < 40; ++run) {
        Entity* s = stretch(3, 3, road);
        scene.createEntity("Other", road);
        s->get<RunnerManager>()->siblingIndex = 0;
        frames(1, kDt);
        EXPECT_EQ(s->siblingIndex(), 0);
        // Index 0 is the first row and 1 the upper one. Each row of three must end up with one
        // hidden entity and one swamp.
        int inactive[2] = {0, 0}, swamps[2] = {0, 0}, rewards = 0;
        for (Entity* c : s->children()) {
            const int row = c->name() == "Upper" ? 1 : 0;
            if (c->name() == "Reward") {
                rewards += c->activeSelf();
                if (c->activeSelf()) {
                    EXPECT_FALSE(c->get<Image>()->sprite.empty());
                }
                continue;
            }
            inactive[row] += !c->activeSelf();
            if (c->tag() == "swamp") {
                ++swamps[row];
                EXPECT_EQ(c->get<Image>()->sprite, "sprites/swamp.png");
            }
        }
        EXPECT_EQ(inactive[0], 1);
        EXPECT_EQ(inactive[1], 1);
        EXPECT_EQ(swamps[0], 1);
        EXPECT_EQ(swamps[1], 1);
        EXPECT_GE(rewards, 1);
        EXPECT_LE(rewards, 3);
        shownCounts.insert(rewards);
        scene.destroy(road);
        frames(1, kDt);
        road = scene.createEntity("Road");
    }
    EXPECT_GE(shownCounts.size(), 2u);  // 1, 2 or 3 rewards: not always the same
}

TEST_F(StretchTest, AnEmptyListMakesItsStepDoNothingAndSaysSoOnce) {
    Entity* s = stretch(0, 3, nullptr);
    // Empties the first row in addition to the reward list, which was built with no places. The
    // two empty lists together may log one line, not one each.
    s->get<RunnerManager>()->barriers.clear();
    frames(1, kDt);
    const Lines said = take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("is empty"), std::string::npos);
}

TEST_F(StretchTest, TheCarReachingATriggerMakesANewStretchBesideItEveryTime) {
    Entity* road = scene.createEntity("Road");
    scene.addComponent<UiRect>(*road);
    Entity* holder = scene.createEntity("Templates");
    // The template waits under an inactive holder, while the copies are made under the active
    // road, where the next frame lays them out.
    holder->setActive(false);
    scene.addComponent<UiRect>(*holder);
    Entity* tmpl = stretch(3, 1, holder);
    Entity* trigger = scene.createEntity("Line", road);
    auto* instant = scene.addComponent<RunnerInstant>(*trigger);
    instant->triggerTag = "car";
    instant->template_ = EntityRef(tmpl);
    instant->templatePosition = {0, 1768};
    Entity* car = scene.createEntity("Car");
    instant->onTriggerEnter({car, "car"});
    // A trigger with another tag makes nothing, so the three calls leave two stretches. The second
    // "car" shows that the trigger keeps working after its first use.
    instant->onTriggerEnter({car, "barrier"});
    instant->onTriggerEnter({car, "car"});
    frames(1, kDt);
    int made = 0;
    for (Entity* c : road->children()) {
        if (c->name() != "Stretch") continue;
        ++made;
        EXPECT_NEAR(c->get<UiRect>()->anchoredPosition().y, 1768, 1e-3);
        int barriersLeft = 0;
        for (Entity* b : c->children()) barriersLeft += b->name() == "Barrier" && b->activeSelf();
        EXPECT_EQ(barriersLeft, 2);  // each copy laid itself out
    }
    EXPECT_EQ(made, 2);
}

// Steering: the car's screen x is set through the held pointer every frame.
struct Driver {
    Simulator& sim;
    // Where the finger goes this frame, given the scene.
    std::function<float(Scene&, float carX)> aim;
    // Returns true as soon as the Menu scene is reached and false when the simulator has no steps
    // left. The car is looked up anew in each step, since scenes change during the run and some
    // have none. aim is called only while the car exists, so it may count on the rest of that
    // canvas. The pointer is set after a step and so acts on the next one.
    bool finish() {
        Scene& scene = sim.engine().scene();
        InputState& in = sim.engine().input();
        while (sim.step()) {
            if (scene.info().name == "Menu") return true;
            Entity* car = scene.find("Canvas/Car");
            if (!car) continue;
            const float carX = elementScreenCentre(*car).value_or(Vec2{640, 0}).x;
            in.pointerHeld = true;
            in.pointerPosition = {aim(scene, carX), 100};
        }
        return false;
    }
};

TEST(CarRunnerScene, SteeringForTheRewardsWinsBeforeTheClockRunsOut) {
    auto sim = simulate({{"scene", "CarRunner"}, {"seconds", 60}}, repoContent());
    ASSERT_TRUE(sim);
    int slowed = 0;
    Driver d{*sim, [&](Scene& scene, float carX) {
                 slowed += scene.time().timeScale < 1;
                 // The nearest reward still ahead of the car.
                 float best = carX, nearest = std::numeric_limits<float>::max();
                 for (Entity* r : scene.findAllWithTag("reward")) {
                     // Places that were not drawn are hidden, and a collected reward may still be
                     // in the scene while its removal is pending; steering for either would waste
                     // the move.
                     if (!r->activeInHierarchy() || r->removalPending()) continue;
                     const auto at = elementScreenCentre(*r);
                     // Screen y counts upwards, so rewards below 140 are level with the car or
                     // behind it, and the lowest one above that is the next to arrive.
                     if (at && at->y > 140 && at->y < nearest) nearest = at->y, best = at->x;
                 }
                 return best;
             }};
    EXPECT_TRUE(d.finish());
    // The trace proves a win at the first attempt: a lost round would show CarRunner a second
    // time.
    EXPECT_EQ(sceneNames(sim->trace()), (std::vector<std::string>{"CarRunner", "Loading", "Menu"}));
    EXPECT_EQ(sim->engine().scene().time().timeScale, 1);  // whatever the swamps did
}

TEST(CarRunnerScene, KeepingBetweenTheLanesMissesEveryRewardAndTheClockRunsOut) {
    auto sim = simulate({{"scene", "CarRunner"}, {"seconds", 60}}, repoContent());
    ASSERT_TRUE(sim);
    Scene& scene = sim->engine().scene();
    bool sawTimeUp = false;
    float lowestBar = 1;
    Driver d{*sim, [&](Scene& s, float) {
                 // Remembers that the sign was shown at any moment, since the reloaded scene
                 // starts with it hidden again.
                 sawTimeUp = sawTimeUp || s.find("Canvas/TimeUp")->activeSelf();
                 lowestBar =
                     std::min(lowestBar, s.find("Canvas/Bar/Fill")->get<Image>()->fillAmount);
                 // Works out to 640 - 66.7, about 573.3 on the screen, whatever the car's present
                 // position.
                 return 640 - 100 * 720 / 1080.0f;  // between the left and the middle lane
             }};
    d.finish();
    EXPECT_TRUE(sawTimeUp) << scene.find("Canvas/Clock")->get<Image>()->fillAmount << " car "
                           << scene.find("Canvas/Car")->get<UiRect>()->anchoredPosition().x;
    EXPECT_EQ(lowestBar, 0);
    // After the clock runs out the scene is loaded again instead of leading on to Loading and
    // Menu, and the game speed is back at 1 at the end.
    EXPECT_EQ(sceneNames(sim->trace()), (std::vector<std::string>{"CarRunner", "CarRunner"}));
    EXPECT_EQ(scene.time().timeScale, 1);
}

}  // namespace
}  // namespace pimpo::test
