// Cutting convex outlines along a line.
#include <gtest/gtest.h>

#include "platform/slicing/SliceGeometry.h"

namespace pimpo {
namespace {

// The bounds are exact, with no tolerance, so a cut that overshoots by rounding fails. An empty
// polygon passes without a check, so callers test size or area themselves.
void expectUvsInside(const SlicePolygon& p) {
    for (const SliceVertex& v : p) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
    }
}

TEST(SliceGeometry, CutsThroughASquareGiveTwoPiecesWhoseAreasAddUp) {
    const SlicePolygon square = rectanglePolygon({-1, -1}, {2, 2});
    struct Case {
        const char* name;
        Vec2 a, b;
        // The square spans -1 to 1 and has area 4. The line x + y = 1.5 meets its edges at (0.5,
        // 1) and (1, 0.5), so it takes off a triangle of 0.5 * 0.5 / 2 = 0.125.
        float smaller;  // area of the smaller piece
        // A cut through an edge gives both pieces a new corner there, while one through an
        // existing corner shares it: the diagonal leaves 3 and 3, the cut-off corner 3 and 5.
        size_t corners0, corners1;
    };
    const Case cases[] = {
        {"through the middle", {-3, 0}, {3, 0}, 2, 4, 4},
        {"diagonal", {-2, -2}, {2, 2}, 2, 3, 3},
        {"through a corner", {0, 1.5f}, {1.5f, 0}, 0.125f, 3, 5},
        {"short segment, the line goes on", {-0.1f, 0.5f}, {0.1f, 0.5f}, 1, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = splitPolygon(square, c.a, c.b);
        // Ends the whole test, later cases included, because the next line dereferences the
        // result.
        ASSERT_TRUE(pieces);
        const float a0 = polygonArea((*pieces)[0]), a1 = polygonArea((*pieces)[1]);
        // Checked one by one, since a negative area and one above 4 could also add up to 4.
        EXPECT_GT(a0, 0);
        EXPECT_GT(a1, 0);
        EXPECT_NEAR(a0 + a1, 4, 1e-5);
        // Compared as smaller and larger, so the cases don't depend on which side of the line
        // comes first.
        EXPECT_NEAR(std::min(a0, a1), c.smaller, 1e-5);
        EXPECT_EQ(std::min((*pieces)[0].size(), (*pieces)[1].size()),
                  std::min(c.corners0, c.corners1));
        EXPECT_EQ(std::max((*pieces)[0].size(), (*pieces)[1].size()),
                  std::max(c.corners0, c.corners1));
        expectUvsInside((*pieces)[0]);
        expectUvsInside((*pieces)[1]);
    }
}

TEST(SliceGeometry, TheCutEdgeCarriesTheTextureCoordinatesOfItsPlaceInThePicture) {
    const SlicePolygon square = rectanglePolygon({0, 0}, {4, 2});
    const auto pieces = splitPolygon(square, {1, -1}, {1, 3});  // a quarter from the left
    ASSERT_TRUE(pieces);
    for (const SlicePolygon& p : *pieces) {
        for (const SliceVertex& v : p) {
            // The outline starts at the origin, so position over size is the expected coordinate:
            // the new corners at x = 1 must get 1 / 4 = 0.25.
            EXPECT_NEAR(v.uv.x, v.position.x / 4, 1e-6);
            EXPECT_NEAR(v.uv.y, 1 - v.position.y / 2, 1e-6);  // v runs downwards
        }
    }
}

TEST(SliceGeometry, ALineThatMissesOrOnlyGrazesLeavesTheOutlineWhole) {
    const SlicePolygon square = rectanglePolygon({-1, -1}, {2, 2});
    EXPECT_FALSE(splitPolygon(square, {-3, 2}, {3, 2}));              // above
    EXPECT_FALSE(splitPolygon(square, {-3, 1}, {3, 1}));              // along an edge
    EXPECT_FALSE(splitPolygon(square, {0, 2}, {2, 0}));               // through one corner only
    EXPECT_FALSE(splitPolygon(square, {0, 0}, {0, 0}));               // no direction
    // The strip above this line would be 2 wide and 0.0001 high, an area of 0.0002, too thin to
    // count as a piece.
    EXPECT_FALSE(splitPolygon(square, {-3, 0.9999f}, {3, 0.9999f}));  // a sliver
    EXPECT_FALSE(splitPolygon({}, {-3, 0}, {3, 0}));
}

TEST(SliceGeometry, AConfiguredOutlineIsTakenAsItsConvexHull) {
    // A dented pentagon: the dent is filled, duplicates and order do not matter.
    const SlicePolygon hull =
        hullPolygon({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}, {2, 0}}, {0, 0}, {2, 2});
    // Six points go in; the second (2, 0) and the dent at (1, 0.5) drop out, which leaves the
    // square's four corners.
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_NEAR(polygonArea(hull), 4, 1e-6);
    expectUvsInside(hull);
    EXPECT_TRUE(hullPolygon({{0, 0}, {1, 1}, {2, 2}}, {0, 0}, {2, 2}).empty());  // a line
    EXPECT_TRUE(hullPolygon({{0, 0}, {1, 1}}, {0, 0}, {2, 2}).empty());
    const Vec2 c = polygonCentroid(hull);
    EXPECT_NEAR(c.x, 1, 1e-6);
    EXPECT_NEAR(c.y, 1, 1e-6);
}

TEST(SliceGeometry, ASegmentCrossingTheOutlineReportsWhereItEntersAndLeaves) {
    const SlicePolygon square = rectanglePolygon({-1, -1}, {2, 2});
    struct Case {
        const char* name;
        Vec2 a, b;
        bool entry, exit;
        // Fractions of the way from a to b: from x = -2 to 2 the edge at -1 lies 1 / 4 along.
        // Where no crossing is expected the 0 is only a filler and isn't compared.
        float tEntry, tExit;
    };
    const Case cases[] = {
        {"through", {-2, 0}, {2, 0}, true, true, 0.25f, 0.75f},
        {"in", {-2, 0}, {0, 0}, true, false, 0.5f, 0},
        {"out", {0, 0}, {2, 0}, false, true, 0, 0.5f},
        {"inside", {-0.5f, 0}, {0.5f, 0}, false, false, 0, 0},
        {"outside", {-3, 2}, {3, 2}, false, false, 0, 0},
        {"a corner only", {0, 2}, {2, 0}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentCrossing x = crossOutline(square, c.a, c.b);
        EXPECT_EQ(bool(x.entry), c.entry);
        EXPECT_EQ(bool(x.exit), c.exit);
        // Both must hold, so a missing crossing fails above and is never dereferenced here.
        if (x.entry && c.entry) {
            EXPECT_NEAR(*x.entry, c.tEntry, 1e-6);
        }
        if (x.exit && c.exit) {
            EXPECT_NEAR(*x.exit, c.tExit, 1e-6);
        }
    }
}

}  // namespace
}  // namespace pimpo
