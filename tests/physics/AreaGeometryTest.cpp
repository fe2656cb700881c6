// The shapes of areas in the world and the exact overlap tests between them.
#include <cmath>

#include "platform/ui/UiRect.h"
#include "tests/physics/PhysicsFixture.h"

namespace pimpo::test {
namespace {

// Takes half sizes, not full ones. The axis is the unit vector along the box's own x, so half.x is
// measured along it: {2, 0.2} turned by 90 degrees reaches 2 up and down but only 0.2 to each
// side.
AreaGeometry boxAt(Vec2 center, Vec2 half, float degrees = 0) {
    AreaGeometry g;
    g.kind = AreaGeometry::Kind::Box;
    g.center = center;
    g.axis = {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
    g.halfExtents = half;
    return g;
}

// A circle keeps its radius in halfExtents.x and leaves y at 0. A radius of 0 makes it a point.
AreaGeometry circleAt(Vec2 center, float radius) {
    AreaGeometry g;
    g.kind = AreaGeometry::Kind::Circle;
    g.center = center;
    g.halfExtents = {radius, 0};
    return g;
}

TEST(AreaGeometryTest, Overlaps) {
    struct Case {
        const char* name;
        AreaGeometry a, b;
        bool overlap;
    };
    // Touching is not overlapping: half widths of 1 and 1 with centres 2 apart give false, and
    // 1.99 apart true. For the diagonal bar, measured across its thin side, the square reaches
    // 1.414 and the bar 0.1, together 1.514. A centre at 1.6, 1.6 lies 2.263 away and is clear,
    // while one at 1.05, 1.05 lies 1.485 away and overlaps. A circle of 0.8 at 1.6, 1.6 is 0.849
    // from the corner and misses; at 1.5, 1.5 it is 0.707 away and hits. Points inside a box count
    // although they have no extent.
    const Case cases[] = {
        {"boxes sharing an edge", boxAt({0, 0}, {1, 1}), boxAt({2, 0}, {1, 1}), false},
        {"boxes a little into each other", boxAt({0, 0}, {1, 1}), boxAt({1.99f, 0.5f}, {1, 1}),
         true},
        {"box inside a box", boxAt({0, 0}, {3, 3}), boxAt({1, 1}, {0.5f, 0.5f}), true},
        // Only the diagonal bar's own axis separates them: its bounds meet the square's.
        {"diagonal bar past a corner", boxAt({0, 0}, {1, 1}), boxAt({1.6f, 1.6f}, {3, 0.1f}, -45),
         false},
        {"diagonal bar over a corner", boxAt({0, 0}, {1, 1}), boxAt({1.05f, 1.05f}, {3, 0.1f}, -45),
         true},
        {"rotated boxes corner to corner", boxAt({0, 0}, {1, 1}, 45), boxAt({2.9f, 0}, {1, 1}, 45),
         false},
        {"circles touching", circleAt({0, 0}, 0.5f), circleAt({1, 0}, 0.5f), false},
        {"circles overlapping", circleAt({0, 0}, 0.5f), circleAt({0.9f, 0}, 0.5f), true},
        {"circle off a corner", boxAt({0, 0}, {1, 1}), circleAt({1.6f, 1.6f}, 0.8f), false},
        {"circle on a corner", boxAt({0, 0}, {1, 1}), circleAt({1.5f, 1.5f}, 0.8f), true},
        {"circle touching an edge", boxAt({0, 0}, {1, 1}), circleAt({1.5f, 0}, 0.5f), false},
        {"circle over an edge", boxAt({0, 0}, {1, 1}), circleAt({1.4f, 0}, 0.5f), true},
        {"circle against a turned box", boxAt({0, 0}, {2, 0.2f}, 90), circleAt({1, 0}, 0.5f),
         false},
        {"point in a box", boxAt({0, 0}, {1, 1}), circleAt({0.5f, 0.5f}, 0), true},
        {"point-sized box in a box", boxAt({0, 0}, {1, 1}), boxAt({0.5f, 0.5f}, {0, 0}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both orders are tried because the answer must not depend on which shape comes first,
        // notably for a box and a circle.
        EXPECT_EQ(overlaps(c.a, c.b), c.overlap);
        EXPECT_EQ(overlaps(c.b, c.a), c.overlap);
    }
}

using AreaSizes = PhysicsTest;

// Where an area is and how large, from its fields, its UiRect and its entity's world placement.
TEST_F(AreaSizes, FollowTheRectangleOrTheConfiguredSize) {
    struct Case {
        const char* name;
        // Builds the area on the entity it is given and returns it. The fixture is passed in, so
        // the table's lambdas need not capture the test.
        std::function<TriggerArea*(PhysicsTest&, Entity* e)> make;
        Vec3 parentScale;
        float parentRotation;  // degrees about z
        AreaGeometry expected;
    };
    auto rect = [](PhysicsTest& t, Entity* e, Vec2 size, Vec2 pivot) {
        t.add<UiRect>(e, [&](UiRect& r) {
            r.sizeDelta = size;
            r.pivot = pivot;
        });
    };
    const Case cases[] = {
        {"configured box with offset",
         [](PhysicsTest& t, Entity* e) {
             // The entity stands at 10, 0, so an offset of 1 puts the centre at 11, and the size 2
             // by 1 is halved to 1 by 0.5.
             auto* b = t.box(e, {2, 1});
             b->offset = {1, 0};
             return b;
         },
         {1, 1, 1},
         0,
         boxAt({11, 0}, {1, 0.5f})},
        {"box from the rectangle",
         [rect](PhysicsTest& t, Entity* e) {
             rect(t, e, {200, 100}, {0.5f, 0.5f});
             // A size of zero means that the area takes its extents from the rectangle.
             return t.box(e, {0, 0});
         },
         {1, 1, 1},
         0,
         boxAt({10, 0}, {100, 50})},
        {"box from a rectangle pivoted at its corner",
         [rect](PhysicsTest& t, Entity* e) {
             // With the pivot in the corner the rectangle runs from 10, 0 to 210, 100, so its
             // centre is at 110, 50.
             rect(t, e, {200, 100}, {0, 0});
             return t.box(e, {0, 0});
         },
         {1, 1, 1},
         0,
         boxAt({110, 50}, {100, 50})},
        {"configured size wins over the rectangle",
         [rect](PhysicsTest& t, Entity* e) {
             rect(t, e, {200, 100}, {0, 0});
             // A configured size ignores the pivot as well: the centre stays on the entity at 10,
             // 0.
             return t.box(e, {40, 40});
         },
         {1, 1, 1},
         0,
         boxAt({10, 0}, {20, 20})},
        {"circle from the rectangle's smaller side",
         [rect](PhysicsTest& t, Entity* e) {
             rect(t, e, {200, 100}, {0.5f, 0.5f});
             // Half of the smaller side, 100, gives the radius 50.
             return t.circle(e, 0);
         },
         {1, 1, 1},
         0,
         circleAt({10, 0}, 50)},
        {"circle under a non-uniform scale",
         [](PhysicsTest& t, Entity* e) { return t.circle(e, 5); },
         {2, 3, 1},
         0,
         circleAt({20, 0}, 15)},
        {"box under a scaled, turned parent",
         [](PhysicsTest& t, Entity* e) {
             // The parent doubles 10, 0 to 20, 0 and turns it to 0, 20. The half sizes 1 and 0.5
             // double to 2 and 1.
             return t.box(e, {2, 1});
         },
         {2, 2, 1},
         90,
         boxAt({0, 20}, {2, 1}, 90)},
        {"box mirrored by a half turn about y",
         [](PhysicsTest& t, Entity* e) {
             // The half turn sends the local x axis backwards, so an offset of 1 moves the centre
             // from 10 to 9.
             e->setLocalEuler({0, 180, 0});
             auto* b = t.box(e, {2, 1});
             b->offset = {1, 0};
             return b;
         },
         {1, 1, 1},
         0,
         boxAt({9, 0}, {1, 0.5f}, 180)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* parent = entity("Parent", {0, 0});
        parent->setLocalScale(c.parentScale);
        parent->setLocalEuler({0, 0, c.parentRotation});
        Entity* e = entity("Area", {10, 0}, parent);
        // The geometry is read before a physics step has run, so it has to come from the current
        // placement.
        const AreaGeometry g = c.make(*this, e)->worldGeometry();
        EXPECT_EQ(g.kind, c.expected.kind);
        EXPECT_NEAR(g.center.x, c.expected.center.x, 1e-4);
        EXPECT_NEAR(g.center.y, c.expected.center.y, 1e-4);
        // For a circle this is the radius. The larger scale counts: 5 under a scale of 2 by 3
        // gives 15.
        EXPECT_NEAR(g.halfExtents.x, c.expected.halfExtents.x, 1e-4);
        if (g.kind == AreaGeometry::Kind::Box) {
            EXPECT_NEAR(g.halfExtents.y, c.expected.halfExtents.y, 1e-4);
            // A box's axis and its opposite describe the same box.
            EXPECT_NEAR(std::fabs(g.axis.x), std::fabs(c.expected.axis.x), 1e-4);
            EXPECT_NEAR(std::fabs(g.axis.y), std::fabs(c.expected.axis.y), 1e-4);
        }
        // The child goes with its parent, and the step carries out the removal before the next
        // case reuses both names.
        scene.destroy(parent);
        steps(1);
    }
}

}  // namespace
}  // namespace pimpo::test
