// The fruit-slicing Scripts on small scenes built in code, and the shipped scene played with
// swipes through the simulator.
#include <gtest/gtest.h>

#include <fstream>

#include "minigames/slicing/FruitForce.h"
#include "minigames/slicing/MousePosition.h"
#include "minigames/slicing/RegisterFruitSlicing.h"
#include "minigames/slicing/SliceBasket.h"
#include "minigames/slicing/SliceFruits.h"
#include "minigames/slicing/SpawnTimer.h"
#include "platform/core/InputState.h"
#include "platform/slicing/RegisterSlicing.h"
#include "platform/slicing/Sliceable.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

// Checks the fruit-slicing scripts one at a time on scenes built in code, then the shipped scene
// as a whole. In the small tests a fruit from thrown() is pushed by a physics step, cut() slices
// it and returns the pieces, and the basket and cursor are given contacts by direct calls. Forces
// are not read but worked back from the velocity after one step, and gravity is a property of the
// shared world that both fruit and basket change. The two scene tests run the simulator instead,
// once with swipes and once without.
class FruitSlicingTest : public PhysicsTest {
protected:
    FruitSlicingTest() {
        registerSlicing(registry);
        registerFruitSlicing(registry);
        scene.context().input = &input;
    }

    // Leaves body pointing at the newest fruit's RigidBody, so a test that throws several must
    // read body before the next throw.
    FruitForce* thrown(const std::string& tag) {
        Entity* e = scene.createEntity(tag);
        e->setTag(tag);
        auto* r = scene.addComponent<UiRect>(*e);
        r->sizeDelta = {1, 1};
        scene.addComponent<Image>(*e);
        body = scene.addComponent<RigidBody>(*e);
        scene.addComponent<Sliceable>(*e);
        auto* f = scene.addComponent<FruitForce>(*e);
        f->newTag = "piece";
        return f;
    }
    // The pieces come through the result handler, since cut() itself is only tested for success;
    // the handler must be added before the cut. The line runs from 5 below the centre to 5 above
    // it, well past both edges of a fruit 1 unit high.
    SliceResult cut(FruitForce& f) {
        SliceResult out;
        auto* s = f.entity().get<Sliceable>();
        s->addResultHandler([&](const SliceResult& r) { out = r; });
        const Vec3 c = f.entity().worldPosition();
        EXPECT_TRUE(s->cut(c + Vec3{0, -5, 0}, c + Vec3{0, 5, 0}));
        return out;
    }

    InputState input;
    RigidBody* body = nullptr;
};

TEST_F(FruitSlicingTest, AThrownFruitGetsStraightUpOrARandomForceAndWeakGravity) {
    FruitForce* f = thrown("fruit");
    frames(1, kDt);
    EXPECT_NEAR(body->velocity().x, 0, 1e-5);
    // One step of an upward force of 600 less the gravity of 5, on a unit mass: 595 / 64, about
    // 9.3.
    EXPECT_NEAR(body->velocity().y, (600 - 5) * kDt, 1e-4);
    EXPECT_EQ(world->gravity().y, -5);
    for (int i = 0; i < 20; ++i) {
        FruitForce* r = thrown("fruit");
        r->randomForce = true;
        frames(1, kDt);
        const Vec2 v = body->velocity();
        // Dividing by kDt turns the velocity back into a force, and adding 5 to y takes gravity
        // out again. Rounding recovers whole draws, whose upper ends, 399 and 599, show ranges
        // that leave out 400 and 600.
        EXPECT_GE(std::lround(v.x / kDt), -400);
        EXPECT_LE(std::lround(v.x / kDt), 399);
        EXPECT_GE(std::lround(v.y / kDt + 5), -600);
        EXPECT_LE(std::lround(v.y / kDt + 5), 599);
    }
    f->destroyTag = "out";
    // The other entity is null because the tag alone decides; it is the fruit that is removed.
    f->onTriggerEnter({nullptr, "out"});
    EXPECT_TRUE(f->entity().removalPending());
}

TEST_F(FruitSlicingTest, ThePiecesOfACutFruitAreTaggedAndPushedDownWithASpin) {
    FruitForce* f = thrown("fruit");
    frames(1, kDt);
    // Empties the log so that the lines compared below come from the cut alone, one for each
    // piece.
    take();
    const SliceResult r = cut(*f);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(body->velocity().x, 0);  // the object stops
    EXPECT_EQ(body->velocity().y, 0);
    EXPECT_EQ(take(), (Lines{"new tag", "new tag"}));
    for (const EntityRef& p : r.pieces) {
        EXPECT_EQ(p->tag(), "piece");
        EXPECT_GE(p->localPosition().z, 0);
        EXPECT_LE(p->localPosition().z, 50);
    }
    frames(1, kDt);
    for (const EntityRef& p : r.pieces) {
        const Vec2 v = p->get<RigidBody>()->velocity();
        // With gravity's 5 added back, the push on a piece is a downward force of 300 to 399.
        const long down = std::lround(v.y / kDt + 5);
        EXPECT_LE(down, -300);
        EXPECT_GE(down, -399);
        EXPECT_LE(std::abs(std::lround(v.x / kDt)), 150);
        EXPECT_NE(p->get<RigidBody>()->angularVelocity(), 0);
    }
}

TEST_F(FruitSlicingTest, ACutBombExplodesAndItsPiecesKeepItsTagSoTheBasketIgnoresThem) {
    Entity* boom = scene.createEntity("Boom");
    FruitForce* f = thrown("bomb");
    f->isABomb = true;
    f->part = EntityRef(boom);
    f->entity().setLocalPosition({3, 4, 0});
    frames(1, kDt);
    const SliceResult r = cut(*f);
    // The template itself is expected at the bomb's x of 3, not just its copy.
    EXPECT_EQ(boom->localPosition().x, f->entity().localPosition().x);
    int booms = 0;
    for (Entity* root : scene.roots()) booms += root->name() == "Boom";
    EXPECT_EQ(booms, 2);  // the template and its copy
    for (const EntityRef& p : r.pieces) EXPECT_EQ(p->tag(), "bomb");
    // No "new tag" line: a bomb's pieces are not retagged, although newTag is set to "piece" here
    // too.
    EXPECT_TRUE(lines.empty());

    auto* basket = scene.addComponent<SliceBasket>(*scene.createEntity("Basket"));
    basket->tag = "piece";
    basket->howMuchReward = 2;
    basket->bar = Ref<Image>(scene.addComponent<Image>(*scene.createEntity("Bar")));
    basket->bar->fillAmount = 0;
    frames(1, kDt);
    // The basket looks for "piece", so a contact tagged "bomb" must leave both the bar and the
    // piece as they were.
    basket->onTriggerEnter({r.pieces[0].get(), "bomb"});
    EXPECT_EQ(basket->bar->fillAmount, 0);
    EXPECT_FALSE(r.pieces[0]->removalPending());
}

TEST_F(FruitSlicingTest, TheTenthPieceFillsTheBasketSwitchesToStrongGravityAndFiresEveryTimeAfter) {
    Entity* b = scene.createEntity("Basket");
    auto* basket = scene.addComponent<SliceBasket>(*b);
    basket->tag = "piece";
    basket->howMuchReward = 10;
    basket->bar = Ref<Image>(scene.addComponent<Image>(*scene.createEntity("Bar")));
    basket->bar->fillAmount = 0;
    // Hidden pictures for the basket to show as pieces land.
    for (int i = 0; i < 3; ++i) scene.createEntity("Shown", b)->setActive(false);
    Probe* probe = addProbe(scene.createEntity("Events"), "events");
    bind(basket->Event, *probe, "Op");
    frames(1, kDt);
    for (int i = 1; i <= 11; ++i) {
        Entity* piece = scene.createEntity("Piece");
        basket->onTriggerEnter({piece, "piece"});
        EXPECT_TRUE(piece->removalPending());
        // Nothing fires for pieces 1 to 9; the tenth gives 1 call and the eleventh 2, so the event
        // repeats after the bar is full.
        EXPECT_EQ(probe->calls, std::max(0, i - 9)) << i;
        // No fruit is thrown in this test, so gravity is still at -9.81, not a fruit's -5, until
        // the tenth piece sets -50.
        EXPECT_EQ(world->gravity().y, i >= 10 ? -50 : 0.0f - 9.81f) << i;
    }
    int shown = 0;
    for (Entity* c : b->children()) shown += c->activeSelf();
    EXPECT_GE(shown, 2);  // usually all three; a draw may miss a free picture
    EXPECT_LE(shown, 3);
}

TEST_F(FruitSlicingTest, TheCursorTouchingABombCostsClockTimeAndAClockFillsItEvenWhenHidden) {
    Entity* clockEntity = scene.createEntity("Clock");
    Image* clock = scene.addComponent<Image>(*clockEntity);
    auto* cursor = scene.addComponent<MousePosition>(*scene.createEntity("Cursor"));
    cursor->bombTag = "bomb";
    cursor->clockTag = "clock";
    cursor->clock = Ref<Image>(clock);
    cursor->bombDestroyClock = 0.3f;
    cursor->onTriggerEnter({nullptr, "bomb"});
    EXPECT_FLOAT_EQ(clock->fillAmount, 0.7f);
    // The clock goes from 0.7 to 0.4 to 0.1, and the last hit would give -0.2 but stops at 0.
    for (int i = 0; i < 3; ++i) cursor->onTriggerEnter({nullptr, "bomb"});
    EXPECT_EQ(clock->fillAmount, 0);  // never below empty
    clockEntity->setActive(false);
    cursor->onTriggerEnter({nullptr, "clock"});
    EXPECT_EQ(clock->fillAmount, 1);
    // The refill changes the amount without showing the clock again.
    EXPECT_FALSE(clockEntity->activeSelf());
}

TEST_F(FruitSlicingTest, ThrowerAndSpawnersCopyTheirTemplatesOnTheirOwnTimers) {
    Entity* holder = scene.createEntity("Templates");
    // Inactive, so the templates under it take no part in the scene themselves.
    holder->setActive(false);
    Entity* apple = scene.createEntity("Apple", holder);
    apple->setLocalPosition({0, -7, 0});
    Entity* bomb = scene.createEntity("Bomb", holder);
    Entity* thrower = scene.createEntity("Thrower");
    auto* t = scene.addComponent<SliceFruits>(*thrower);
    t->fruits = {EntityRef(apple)};
    t->spawnTime = 1;
    Entity* elsewhere = scene.createEntity("Elsewhere");
    auto* s = scene.addComponent<SpawnTimer>(*thrower);
    Spawner every2;
    every2.spawnTemplate = EntityRef(bomb);
    every2.time = 2;
    // Bombs go under another parent, which leaves the thrower's children to the apples and keeps
    // the two counts apart.
    every2.parent = EntityRef(elsewhere);
    Spawner empty;
    // With no template to draw, this spawner must add nothing. It comes due about eight times in 4
    // s and would add to the thrower, where the name check below would catch a stray child.
    empty.random = true;  // and nothing to choose from
    empty.time = 0.5f;
    empty.thisEntityParent = true;
    s->Spawn = {every2, empty};
    // The one extra step carries the timers past the 4 s mark: four apples at 1 s each and two
    // bombs at 2 s each.
    frames(4 * 64 + 1, kDt);  // a little over 4 s
    int apples = 0;
    for (Entity* c : thrower->children()) {
        ASSERT_EQ(c->name(), "Apple");
        ++apples;
        // The height comes from the template; x is drawn anew within 1300 either side.
        EXPECT_EQ(c->localPosition().y, -7);
        EXPECT_LE(std::fabs(c->localPosition().x), 1300);
    }
    EXPECT_EQ(apples, 4);
    EXPECT_EQ(elsewhere->childCount(), 2);
    t->offThisScript();
    // Two more seconds would have brought two more apples if the thrower were still running.
    frames(2 * 64, kDt);
    EXPECT_EQ(thrower->childCount(), 4);
}

// The shipped scene: the swipes of its bench input cut enough fruit to fill the basket.
TEST(FruitSlicingScene, SwipingThroughTheThrownFruitFillsTheBasketAndEndsInTheMenu) {
    std::ifstream file(std::filesystem::path(PIMPO_SOURCE_DIR) / "bench/inputs/FruitSlicing.json");
    // A file that cannot be opened gives an empty stream, on which parse throws, so the test fails
    // here.
    nlohmann::json input = nlohmann::json::parse(file);
    input["scene"] = "FruitSlicing";
    // An upper limit: the run stops 0.1 s after the menu appears.
    input["seconds"] = 40;
    input["stopWhen"] = {{"scene", "Menu"}, {"after", 0.1}};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const auto& trace = sim->run();
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"FruitSlicing", "Loading", "Menu"}));
    // The line is logged once per fruit piece, so ten lines mean at least ten pieces, not ten
    // fruits.
    int tagged = 0;
    for (const auto& l : eventsOf(trace, "log")) tagged += l["line"] == "new tag";
    EXPECT_GE(tagged, 10);
}

TEST(FruitSlicingScene, WithoutSwipesTheClockRunsOutAndTheGameStartsOver) {
    // Long enough for the clock to run out at about 45 s and the scene to load again, too short
    // for a second round to end.
    nlohmann::json input{{"scene", "FruitSlicing"}, {"seconds", 49}};
    input["probes"] = {probeAt(44.5, "Canvas/Clock", "", "active"),
                       probeAt(45.5, "Canvas/Clock", "", "active"),
                       probeAt(45.5, "Canvas/TimeUp", "", "active"),
                       probeAt(45.5, "Canvas/Thrower", "SliceFruits", "enabled")};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const auto& trace = sim->run();
    const auto probes = probesByKey(trace);
    // A key is the entity, a space, the component, a dot and the field, then the time to two
    // decimals; an empty component leaves the space directly before the dot.
    EXPECT_EQ(probes.at("Canvas/Clock .active@44.50"), true);
    EXPECT_EQ(probes.at("Canvas/Clock .active@45.50"), false);
    EXPECT_EQ(probes.at("Canvas/TimeUp .active@45.50"), true);
    EXPECT_EQ(probes.at("Canvas/Thrower SliceFruits.enabled@45.50"), false);
    // The same name twice is the restart: the scene was loaded anew without passing through the
    // menu.
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"FruitSlicing", "FruitSlicing"}));
}

}  // namespace
}  // namespace pimpo::test
