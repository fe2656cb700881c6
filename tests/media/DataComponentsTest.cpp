// Animator parameters and line points: the plain data components.
#include <gtest/gtest.h>

#include "platform/media/Animator.h"
#include "platform/media/LineRenderer.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

using AnimatorTest = MediaTest;
using LineRendererTest = MediaTest;

// Checks two components that mostly hold data for others to read. An Animator keeps its configured
// parameters apart from the current values that getInteger and setInteger work on, and only the
// configuration passes to a copy. A LineRenderer stores points and hands them out in world space,
// passing them through the entity's transform when they are local.
TEST_F(AnimatorTest, IntegersStartConfiguredAndUnknownNamesAreAddedWithOneLine) {
    Entity* e = scene.createEntity("Cat");
    Animator* a = add<Animator>(e, [](Animator& x) { x.parameters = {{"state", 2}, {"mood", 0}}; });
    EXPECT_EQ(a->getInteger("state"), 2);
    EXPECT_EQ(a->getInteger("missing"), 0);
    a->setInteger("mood", 3);
    a->setInteger("extra", 7);
    a->setInteger("extra", 8);
    EXPECT_EQ(a->getInteger("mood"), 3);
    EXPECT_EQ(a->getInteger("extra"), 8);
    EXPECT_EQ(a->parameters[1].value, 0);  // the configuration is not the state
    EXPECT_EQ(take(), Lines{"Animator on Cat: no parameter \"extra\" configured; added"});
    // Probes read the current values by name.
    const FieldInfo* values = a->type().field("values");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(
        values->write(a),
        nlohmann::json::parse(R"([{"name": "state", "value": 2}, {"name": "mood", "value": 3},)"
                              R"( {"name": "extra", "value": 8}])"));
    // A copy starts from the configuration.
    Entity* copy = scene.instantiate(*e);
    EXPECT_EQ(copy->get<Animator>()->getInteger("mood"), 0);
}

// The same stored points are read twice, first as world positions, which come back unchanged, then
// as local ones.
TEST_F(LineRendererTest, PointsInLocalSpaceFollowTheEntity) {
    Entity* e = scene.createEntity("Rope");
    e->setLocalPosition({10, 0, 0});
    e->setLocalScale({2, 2, 1});
    auto* line = add<LineRenderer>(e);
    line->setPositions({{0, 0, 0}, {1, 1, 0}});
    // Index 3 on a list of two points makes the count 4, not 3.
    line->setPosition(3, {0, -1, 0});  // grows the list
    ASSERT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->worldPoints()[1], (Vec3{1, 1, 0}));
    line->useWorldSpace = false;
    const std::vector<Vec3> world = line->worldPoints();
    // Scale applies before position: (1, 1) doubled and moved by 10 in x gives (12, 2), and (0,
    // -1) gives (10, -2).
    EXPECT_EQ(world[1], (Vec3{12, 2, 0}));
    EXPECT_EQ(world[3], (Vec3{10, -2, 0}));
}

}  // namespace
}  // namespace pimpo::test
