// SetParent: a piece that, touching an entity with the configured tag, moves under the configured
// parent, optionally to a fixed place, and goes inert.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dragdrop/SetParent.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiRect.h"
#include "tests/physics/PhysicsFixture.h"

namespace pimpo::test {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A piece at (0, 3) with a 1 x 1 trigger area, a pointer-input switch and a UiRect; a plate
// tagged "plate" at (0, 0); the new parent "Holder" at (5, 5), scaled by 2.
class SetParentTest : public PhysicsTest {
protected:
    SetParentTest() {
        holder = entity("Holder", {5, 5});
        holder->setLocalScale({2, 2, 1});
        plate = entity("Plate", {0, 0});
        plate->setTag("plate");
        box(plate, {1, 1});
        piece = entity("Piece", {0, 3});
        add<UiRect>(piece, [](UiRect& r) { r.sizeDelta = {1, 1}; });
        box(piece, {1, 1});
        add<PointerInput>(piece);
    }
    SetParent* setParent(const std::function<void(SetParent&)>& configure) {
        return add<SetParent>(piece, [&](SetParent& s) {
            s.colliderTag = "plate";
            s.parent = EntityRef(holder);
            configure(s);
        });
    }
    void touchPlate() {
        piece->setWorldPosition({0.5f, 0.25f, 0});
        steps(1);
    }
    Entity* holder = nullptr;
    Entity* plate = nullptr;
    Entity* piece = nullptr;
};

struct PlaceCase {
    const char* name;
    bool isTransform, isUiRect;
    Vec3 world;  // where the piece ends, position (3, 4, 0) configured
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class SetParentPlacing : public SetParentTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SetParentPlacing, MovesUnderTheParentThenPlaces) {
    const PlaceCase& c = GetParam();
    setParent([&](SetParent& s) {
        s.reactOnTriggerEnter = true;
        s.isTransform = c.isTransform;
        s.isUiRect = c.isUiRect;
        s.position = {3, 4, 0};
    });
    touchPlate();
    ASSERT_EQ(piece->parent(), holder);
    expectNear(piece->worldPosition(), c.world);
    expectNear(piece->lossyScale(), {1, 1, 1});  // kept through the move
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SetParentPlacing, ::testing::Values(
    //         name, isTransform, isUiRect, world position after
    PlaceCase{"KeepsItsWorldPlace", false, false, {0.5f, 0.25f, 0}},
    PlaceCase{"WorldPosition", true, false, {3, 4, 0}},
    // Anchored (3, 4) with centre anchors is local (3, 4): under the parent at (5, 5) scaled by
    // 2, world (11, 13).
    PlaceCase{"AnchoredPosition", false, true, {11, 13, 0}},
    PlaceCase{"BothTheAnchoredPositionDecides", true, true, {11, 13, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SetParentTest, GoesInertOnlyAsAskedAndOnlyForItsTagAndKind) {
    auto* s = setParent([](SetParent& p) {
        p.reactOnTriggerEnter = true;
        p.offBoxCollider = true;
    });
    plate->setTag("cup");
    touchPlate();
    EXPECT_EQ(piece->parent(), nullptr);  // another tag
    plate->setTag("plate");
    s->reactOnTriggerEnter = false;
    s->onCollusionEnter = true;
    piece->setLocalPosition({0, 3, 0});
    steps(1);
    touchPlate();
    EXPECT_EQ(piece->parent(), nullptr);  // a trigger contact, not a collision
    s->reactOnTriggerEnter = true;
    piece->setLocalPosition({0, 3, 0});
    steps(1);
    touchPlate();
    EXPECT_EQ(piece->parent(), holder);
    EXPECT_FALSE(piece->get<BoxTrigger>()->enabled());
    EXPECT_TRUE(piece->get<PointerInput>()->enabled());
}

TEST_F(SetParentTest, AFallingBodyLandingOnTheTaggedFloorIsParented) {
    Entity* ball = entity("Ball", {0, 3});
    add<UiRect>(ball);
    box(ball, {1, 1}, false);
    add<RigidBody>(ball);
    Entity* floor = entity("Floor", {0, 0});
    floor->setTag("floor");
    box(floor, {10, 1}, false);
    add<SetParent>(ball, [&](SetParent& s) {
        s.colliderTag = "floor";
        s.onCollusionEnter = true;
        s.parent = EntityRef(holder);
        s.offEventTrigger = true;
    });
    steps(200);
    EXPECT_EQ(ball->parent(), holder);
}

TEST_F(SetParentTest, AGoneParentLeavesThePieceAsItIs) {
    setParent([](SetParent& p) {
        p.reactOnTriggerEnter = true;
        p.isTransform = true;
        p.offEventTrigger = true;
    });
    scene.destroy(holder);
    steps(1);
    touchPlate();
    EXPECT_EQ(piece->parent(), nullptr);
    expectNear(piece->worldPosition(), {0.5f, 0.25f, 0});
    EXPECT_TRUE(piece->get<PointerInput>()->enabled());
}

TEST_F(SetParentTest, EveryQualifyingContactActsAgain) {
    Entity* other = entity("Other", {20, 20});
    setParent([&](SetParent& p) {
        p.reactOnTriggerEnter = true;
        p.isUiRect = true;
        p.position = {1, 1, 0};
    });
    touchPlate();
    ASSERT_EQ(piece->parent(), holder);
    piece->setParent(other, true);
    piece->setWorldPosition({0, 3, 0});
    steps(1);
    touchPlate();  // back over the plate, which it left
    EXPECT_EQ(piece->parent(), holder);
    EXPECT_EQ(piece->get<UiRect>()->anchoredPosition(), (Vec2{1, 1}));
}

}  // namespace
}  // namespace pimpo::test
