// The feeding Scripts on small hand-built scenes: contacts delivered as the physics step would,
// the eaters' counting and ending, the one-time eater, the plate's pictures and the variants.
#include <gtest/gtest.h>

#include "app/MainCanvas.h"
#include "game/Registration.h"
#include "minigames/feeding/CatsEatTrigger.h"
#include "minigames/feeding/Feeding.h"
#include "minigames/feeding/Plate.h"
#include "minigames/feeding/eat_trigger.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/physics/BoxTrigger.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

class FeedingTest : public SceneTest {
protected:
    FeedingTest() { registerAll(registry); }

    void touch(Script& s, const char* tag) { s.onTriggerEnter({nullptr, tag}); }

    // An eater with its trigger area and skeletal animation.
    template <class T>
    T* eater(const char* name) {
        Entity* e = scene.createEntity(name);
        scene.addComponent<BoxTrigger>(*e);
        scene.addComponent<SkeletalAnimation>(*e)->setAnimation(0, "idle", true);
        return scene.addComponent<T>(*e);
    }

    // endScene schedules the check mark once per call: the calls so far.
    MainCanvas* controller() {
        MainCanvas* c = scene.addComponent<MainCanvas>(*scene.createEntity("Canvas"));
        c->enablecheckMark = true;
        c->timeAfterLoadCheckMark = 100;
        return c;
    }
};

TEST_F(FeedingTest, LollipopEaterCountsEveryTreatThenEndsTheSceneEveryFrameAfterItsWait) {
    MainCanvas* canvas = controller();
    auto* cat = eater<eat_trigger>("Cat");
    cat->tagName = "lolli";
    cat->animationName = "eat";
    cat->name = "idle";
    cat->time = 1;
    cat->destroyCollider = false;
    cat->lollipopsCount = 2;
    cat->waitTime = 0.5f;
    cat->mainCanvas = Ref<MainCanvas>(canvas);
    auto* skeleton = cat->entity().get<SkeletalAnimation>();
    frames(1);
    touch(*cat, "lolli");
    frames(2);             // 0.5 s
    touch(*cat, "lolli");  // the second arrives while the first is eaten
    touch(*cat, "fish");   // another tag: nothing
    EXPECT_EQ(cat->lollipopsCount, 0);
    EXPECT_EQ(skeleton->currentAnimation(), "eat");
    EXPECT_EQ(scene.pendingDelayedCalls(), 2u);  // one stop per treat, no end yet
    frames(2);                                   // the first stop: back to idle
    EXPECT_EQ(skeleton->currentAnimation(), "idle");
    EXPECT_NE(cat->entity().get<BoxTrigger>(), nullptr);  // lollipop behaviour keeps it
    // The wait ran down over those frames: endScene from the frame it reached 0, every frame.
    const size_t before = scene.pendingDelayedCalls();
    frames(3);  // three more ends; the second stop ran meanwhile
    EXPECT_EQ(scene.pendingDelayedCalls(), before + 3 - 1);
    EXPECT_LT(cat->waitTime, -0.5f);
}

TEST_F(FeedingTest, FoodEaterTakesWhatArrivesWithinHalfASecondAndNoEndCountdown) {
    MainCanvas* canvas = controller();
    auto* cat = eater<eat_trigger>("Cat");
    cat->tagName = "fish";
    cat->animationName = "eat";
    cat->time = 5;
    cat->mainCanvas = Ref<MainCanvas>(canvas);
    frames(1);
    touch(*cat, "fish");
    frames(1);
    touch(*cat, "fish");
    EXPECT_NE(cat->entity().get<BoxTrigger>(), nullptr);
    frames(2);  // 0.75 s after the first treat
    scene.frame(0);
    EXPECT_EQ(cat->entity().get<BoxTrigger>(), nullptr);
    EXPECT_EQ(cat->lollipopsCount, -2);          // counted, read by nobody
    EXPECT_EQ(scene.pendingDelayedCalls(), 2u);  // the two stops only: the scene does not end
}

TEST_F(FeedingTest, ZeroCountEaterSwitchedToLollipopsEndsWithoutAnyTreat) {
    MainCanvas* canvas = controller();
    auto* cat = eater<eat_trigger>("Cat");
    cat->waitTime = 0.5f;
    cat->mainCanvas = Ref<MainCanvas>(canvas);
    Feeding* feeding = scene.addComponent<Feeding>(*scene.createEntity("Switch"));
    feeding->lollipopArray = {EntityRef(&cat->entity())};
    frames(2);
    EXPECT_EQ(scene.pendingDelayedCalls(), 0u);  // food behaviour
    feeding->Lollipop();
    frames(1);
    EXPECT_EQ(scene.pendingDelayedCalls(), 0u);  // 0.25 s of the wait left
    frames(1);
    EXPECT_EQ(scene.pendingDelayedCalls(), 1u);
}

TEST_F(FeedingTest, OneTimeEaterRunsItsEventsAndTakesTheHintMarkerAway) {
    auto* cat = eater<CatsEatTrigger>("Cat");
    Entity* marker = scene.createEntity("Marker");
    Probe* probe = addProbe(scene.createEntity("Listener"), "listener");
    cat->tagName = "cookie";
    cat->firstAnimName = "eat";
    cat->secondAnimName = "happy";
    cat->time = 1;
    cat->helpPosition = EntityRef(marker);
    cat->events.add({Ref<Component>(probe), probe->type().operation("Op"), OpArg{}});
    const EntityRef markerRef(marker);
    frames(1);
    touch(*cat, "fish");
    touch(*cat, "cookie");
    EXPECT_EQ(cat->entity().get<SkeletalAnimation>()->currentAnimation(), "eat");
    EXPECT_EQ(probe->calls, 1);
    frames(4);  // stop at 1 s, the marker 0.2 s later
    EXPECT_EQ(cat->entity().get<SkeletalAnimation>()->currentAnimation(), "happy");
    EXPECT_TRUE(markerRef.get());
    frames(1);
    EXPECT_FALSE(markerRef.get());
    EXPECT_EQ(cat->entity().get<BoxTrigger>(), nullptr);
}

TEST_F(FeedingTest, PlateStepsOncePerContactAndHidesItsLastPictureThenStops) {
    Plate* plate = scene.addComponent<Plate>(*scene.createEntity("Plate"));
    plate->triggerName = "food";
    plate->timeAfterLoad = 0.25f;
    std::vector<Entity*> pics;
    for (const char* n : {"Full", "Half", "Empty"}) {
        pics.push_back(scene.createEntity(n));
        plate->states.push_back(EntityRef(pics.back()));
        pics.back()->setActive(pics.size() == 1);
    }
    auto shown = [&] {
        std::string s;
        for (Entity* e : pics) s += e->activeSelf() ? '1' : '0';
        return s;
    };
    frames(1);
    touch(*plate, "food");
    touch(*plate, "toy");
    EXPECT_EQ(shown(), "100");  // after its delay
    frames(1);
    EXPECT_EQ(shown(), "010");
    touch(*plate, "food");
    touch(*plate, "food");
    frames(1);
    EXPECT_EQ(shown(), "000");  // the third step hides the last picture
    touch(*plate, "food");
    frames(1);
    EXPECT_EQ(shown(), "000");
    EXPECT_EQ(plate->x, 4);
}

TEST_F(FeedingTest, VariantsLeaveSharedEntitiesActiveAndSetTheEatersBehaviour) {
    Feeding* feeding = scene.addComponent<Feeding>(*scene.createEntity("Switch"));
    auto* both = eater<eat_trigger>("Both");
    Entity* fish = scene.createEntity("Fish");
    Entity* lolli = scene.createEntity("Lolli");
    Entity* twinFood = scene.createEntity("Twin");
    Entity* twinLolli = scene.createEntity("Twin");
    feeding->foodArray = {EntityRef(&both->entity()), EntityRef(fish), EntityRef(twinFood)};
    feeding->lollipopArray = {EntityRef(lolli), EntityRef(&both->entity()), EntityRef(twinLolli)};
    auto actives = [&] {
        std::string s;
        for (Entity* e : {&both->entity(), fish, lolli, twinFood, twinLolli})
            s += e->activeSelf() ? '1' : '0';
        return s;
    };
    feeding->Lollipop();
    EXPECT_EQ(actives(), "10101");
    EXPECT_FALSE(both->destroyCollider);
    feeding->Lollipop();
    EXPECT_EQ(actives(), "10101");
    feeding->Food();
    EXPECT_EQ(actives(), "11010");
    EXPECT_TRUE(both->destroyCollider);
}

}  // namespace
}  // namespace pimpo::test
