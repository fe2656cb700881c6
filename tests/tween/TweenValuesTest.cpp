// Tween values: every target property, the rotation modes, jump, punch and shake.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/media/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/tween/TweenFixture.h"

namespace pimpo::test {
namespace {

using Values = std::vector<float>;

// The readers hold raw pointers into the case's scene, so they may be called only while that scene
// exists. A new property needs one more row: a start function and the values at both ends, in the
// order its reader lists them.
TEST_F(TweenTest, EachPropertyGoesFromItsStartToItsEnd) {
    // Each case builds its target in a fresh scene, starts a one-second tween and returns how to
    // read the value; checked half-way and at the end.
    using Read = std::function<Values()>;
    struct Case {
        const char* name;
        std::function<Read(Scene&)> start;
        // Rows that set no start value also pin the default: the scale row relies on 1, 1, 1 and
        // the sprite alpha row on opaque white.
        Values from, to;
    };
    auto rgba = [](Color c) { return Values{c.r, c.g, c.b, c.a}; };
    const Case cases[] = {
        {"anchored position in a parent rectangle",
         [](Scene& s) -> Read {
             Entity* parent = s.createEntity("parent");
             s.addComponent<UiRect>(*parent)->sizeDelta = {400, 200};
             auto* r = s.addComponent<UiRect>(*s.createEntity("child", parent));
             // Anchoring at the parent's upper-right corner, (200, 100) from its centre, keeps
             // anchored and local positions apart, so a tween that wrote one as the other would
             // fail.
             r->anchorMin = r->anchorMax = {1, 1};
             r->setAnchoredPosition({10, 20});
             moveAnchored(r, {110, -30}, 1);
             return [r] { return Values{r->anchoredPosition().x, r->anchoredPosition().y}; };
         },
         {10, 20},
         {110, -30}},
        {"size delta",
         [](Scene& s) -> Read {
             auto* r = s.addComponent<UiRect>(*s.createEntity("r"));
             r->sizeDelta = {100, 50};
             sizeTo(r, {200, 10}, 1);
             return [r] { return Values{r->sizeDelta.x, r->sizeDelta.y}; };
         },
         {100, 50},
         {200, 10}},
        {"world position under a moved, scaled parent",
         [](Scene& s) -> Read {
             Entity* parent = s.createEntity("parent");
             parent->setLocalPosition({100, 0, 0});
             parent->setLocalScale({2, 2, 2});
             Entity* e = s.createEntity("e", parent);
             // In the parent's space this target is ((300 - 100) / 2, 50 / 2, 0) = (100, 25, 0).
             // Writing it as a local position would read back as (700, 100, 0).
             move(e, {300, 50, 0}, 1);
             return [e] {
                 return Values{e->worldPosition().x, e->worldPosition().y, e->worldPosition().z};
             };
         },
         {100, 0, 0},
         {300, 50, 0}},
        {"local position",
         [](Scene& s) -> Read {
             Entity* e = s.createEntity("e");
             e->setLocalPosition({1, 2, 3});
             moveLocal(e, {4, 5, 6}, 1);
             return [e] {
                 return Values{e->localPosition().x, e->localPosition().y, e->localPosition().z};
             };
         },
         {1, 2, 3},
         {4, 5, 6}},
        {"local scale",
         [](Scene& s) -> Read {
             Entity* e = s.createEntity("e");
             scaleTo(e, {1.5f, 0.5f, 2}, 1);
             return [e] { return Values{e->localScale().x, e->localScale().y, e->localScale().z}; };
         },
         {1, 1, 1},
         {1.5f, 0.5f, 2}},
        {"image alpha, colour kept",
         [&](Scene& s) -> Read {
             auto* i = s.addComponent<Image>(*s.createEntity("i"));
             i->color = {0.5f, 0.6f, 0.7f, 1};
             // The reader returns r, g and b too, so a fade that touched more than alpha fails on
             // them.
             fade(i, 0.2f, 1);
             return [i, rgba] { return rgba(i->color); };
         },
         {0.5f, 0.6f, 0.7f, 1},
         {0.5f, 0.6f, 0.7f, 0.2f}},
        {"text alpha",
         [&](Scene& s) -> Read {
             auto* t = s.addComponent<Text>(*s.createEntity("t"));
             t->color = {0.1f, 0.2f, 0.3f, 0.5f};
             fade(t, 1, 1);
             return [t, rgba] { return rgba(t->color); };
         },
         {0.1f, 0.2f, 0.3f, 0.5f},
         {0.1f, 0.2f, 0.3f, 1}},
        {"canvas group alpha",
         [](Scene& s) -> Read {
             auto* g = s.addComponent<CanvasGroup>(*s.createEntity("g"));
             fade(g, 0, 1);
             return [g] { return Values{g->alpha}; };
         },
         {1},
         {0}},
        {"sprite alpha",
         [&](Scene& s) -> Read {
             auto* r = s.addComponent<SpriteRenderer>(*s.createEntity("s"));
             fade(r, 0.4f, 1);
             return [r, rgba] { return rgba(r->color); };
         },
         {1, 1, 1, 1},
         {1, 1, 1, 0.4f}},
        {"image colour",
         [&](Scene& s) -> Read {
             auto* i = s.addComponent<Image>(*s.createEntity("i"));
             colorTo(i, {0, 0.5f, 1, 0.5f}, 1);
             return [i, rgba] { return rgba(i->color); };
         },
         {1, 1, 1, 1},
         {0, 0.5f, 1, 0.5f}},
        {"sprite colour",
         [&](Scene& s) -> Read {
             auto* r = s.addComponent<SpriteRenderer>(*s.createEntity("s"));
             r->color = {0, 0, 0, 0};
             colorTo(r, {1, 0.5f, 0.25f, 1}, 1);
             return [r, rgba] { return rgba(r->color); };
         },
         {0, 0, 0, 0},
         {1, 0.5f, 0.25f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before `read`, so the closure is destroyed before the targets it points to.
        Scene s(scene.context());
        const Read read = c.start(s);
        s.frame(0.5f);
        const Values half = read();
        // Stops on a length mismatch, because the loop indexes `from` and `to` by the reader's
        // length.
        ASSERT_EQ(half.size(), c.from.size());
        for (size_t i = 0; i < half.size(); ++i) {
            EXPECT_NEAR(half[i], lerp(c.from[i], c.to[i], progress(0.5f, 1)), 1e-3f) << i;
        }
        s.frame(0.5f);
        // No tolerance here: a finished tween must leave the target value itself, not one near it.
        // 0.5 + 0.5 is exact in binary, so this frame reaches the full second.
        EXPECT_EQ(read(), c.to);
    }
}

// The end angles alone cannot tell the modes apart: from 350 to 10, Fast climbs 20 degrees and
// Numeric falls 340, and both stop at 10. So the route is checked step by step as well.
TEST_F(TweenTest, RotationModesChooseTheirWay) {
    struct Case {
        const char* name;
        RotateMode mode;
        // `stored` may lie outside 0 to 360, and the mode decides what becomes of it: from 720,
        // Beyond360 starts at 720 and Numeric at 0.
        Vec3 stored, to;
        // `wayTo` can differ from `to` by whole turns. Fast takes the shorter way on each axis: 90
        // to 300 is +210, or -150 the other way round, so the way ends at -60.
        Vec3 wayFrom, wayTo;  // what the angles go through before ending on `to`
    };
    const RotateMode Fast = RotateMode::Fast, Beyond = RotateMode::Beyond360,
                     Numeric = RotateMode::Numeric;
    // clang-format off
    const Case cases[] = {
        // name, mode, stored, to, way from, way to
        {"beyond 360 makes two whole turns",
         Beyond, {0, 0, 0}, {0, 0, 720}, {0, 0, 0}, {0, 0, 720}},
        {"beyond 360 starts from the stored turns",
         Beyond, {0, 0, 720}, {0, 0, 90}, {0, 0, 720}, {0, 0, 90}},
        {"fast goes up through 0",
         Fast, {0, 0, 350}, {0, 0, 10}, {0, 0, 350}, {0, 0, 370}},
        {"fast goes down through 0",
         Fast, {0, 0, 10}, {0, 0, 350}, {0, 0, 10}, {0, 0, -10}},
        {"fast per axis",
         Fast, {0, 90, 350}, {270, 300, 10}, {0, 90, 350}, {-90, -60, 370}},
        {"fast drops whole turns of the target",
         Fast, {0, 0, 0}, {0, 0, 720}, {0, 0, 0}, {0, 0, 0}},
        {"numeric goes down through 180",
         Numeric, {0, 0, 350}, {0, 0, 10}, {0, 0, 350}, {0, 0, 10}},
        {"numeric starts from the wrapped angles",
         Numeric, {-90, 0, 720}, {0, 0, 90}, {270, 0, 0}, {0, 0, 90}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(scene.context());
        Entity* e = s.createEntity("e");
        e->setLocalEuler(c.stored);
        rotate(e, c.to, 1, c.mode);
        for (float t = kStep; t < 1; t += kStep) {
            s.frame(kStep);
            SCOPED_TRACE(t);
            expectNear(e->localEuler(), c.wayFrom + (c.wayTo - c.wayFrom) * progress(t, 1), 1e-3f);
        }
        // The step that completes the tween replaces the way's last angles with the exact target:
        // 370 becomes 10, -10 becomes 350, and the Fast case that stood at 0 all along now stores
        // 720.
        s.frame(kStep);
        EXPECT_EQ(e->localEuler(), c.to);
    }
}

// Start and end share y = 10, so anything above 10 is the arch alone. With two jumps of 50 it
// peaks at 60 when the eased progress is 0.25 and 0.75, and touches 10 at 0.5.
TEST_F(TweenTest, JumpAddsArchesToTheEasedPath) {
    Entity* parent = node("parent");
    scene.addComponent<UiRect>(*parent)->sizeDelta = {800, 600};
    auto* r = scene.addComponent<UiRect>(*node("r", {}, parent));
    r->anchorMin = r->anchorMax = {0, 0};
    r->setAnchoredPosition({0, 10});
    jumpAnchored(r, {100, 10}, 50, 2, 1);
    // A power of two, so the frame times add up without rounding and the thirty-second frame ends
    // exactly at one second.
    constexpr float dt = 1.0f / 32;
    bool fractional = false;
    for (int f = 1; f < 32; ++f) {
        scene.frame(dt);
        const float e = progress(float(f) * dt, 1);
        const Vec2 p = r->anchoredPosition();
        EXPECT_NEAR(p.x, 100 * e, 1e-3f) << f;
        // The sine runs on eased progress, not on time, which keeps the arches in step with x: the
        // landing between the jumps is at x = 50 whatever the easing.
        EXPECT_NEAR(p.y, 10 + 50 * std::fabs(std::sin(3.14159265f * 2 * e)), 1e-3f) << f;
        // Stays false if positions are rounded to whole units on the way.
        fractional |= p.y != std::floor(p.y);
    }
    EXPECT_TRUE(fractional);
    // The sine of a float multiple of pi is not quite 0, yet the finished jump must stand on
    // exactly (100, 10).
    scene.frame(dt);
    EXPECT_EQ(r->anchoredPosition(), (Vec2{100, 10}));
}

TEST_F(TweenTest, PunchSwingsBackByItsElasticityAndSettles) {
    struct Case {
        float elasticity;
        float lowest;  // deepest swing below the start, as a fraction of the punch
    };
    for (const Case& c : {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}}) {
        SCOPED_TRACE(c.elasticity);
        Scene s(scene.context());
        Entity* e = s.createEntity("e");
        punchScale(e, {0.5f, 0.5f, 0}, 3, c.elasticity, 1);
        e->setLocalScale({2, 2, 2});  // the rest value is taken when the punch begins
        float high = 0, low = 0;
        for (int f = 1; f < 120; ++f) {
            s.frame(1.0f / 120);
            const Vec3 v = e->localScale();
            // x and y get the same punch and must swing as one; z gets none and must not move at
            // all.
            ASSERT_EQ(v.x, v.y);
            ASSERT_EQ(v.z, 2);
            high = std::max(high, v.x - 2);
            low = std::min(low, v.x - 2);
        }
        EXPECT_GT(high, 0.35f);
        EXPECT_LE(high, 0.5f);
        // Elasticity limits the swing below rest: 0 allows none, 0.5 goes down to -0.25 and 1 to
        // -0.5. The slack takes up the rounding of `v.x - 2`.
        EXPECT_GE(low, -0.5f * c.lowest - 1e-6f);
        // With elasticity 0, `low` may stay at its initial 0 and the strict comparison would fail.
        // Otherwise the swing must pass half its limit, -0.125 for elasticity 0.5.
        if (c.elasticity > 0) {
            EXPECT_LT(low, -0.5f * c.lowest * 0.5f);
        }
        s.frame(1.0f / 120);
        EXPECT_EQ(e->localScale(), (Vec3{2, 2, 2}));
    }
}

TEST_F(TweenTest, ShakeIsBoundedRepeatableAndSettles) {
    // Plays one shake in a scene of its own and returns 59 offsets from rest. It returns a value,
    // so only EXPECT macros fit inside: a failing ASSERT returns nothing and would not compile
    // here.
    auto run = [&](uint64_t seed, float randomness) {
        // The context points to this local, so it must outlive the scene; being declared first, it
        // is destroyed last. The context is a copy, so the fixture's own keeps its generator.
        Random random{seed};
        Context context = scene.context();
        context.random = &random;
        Scene s(context);
        Entity* e = s.createEntity("e");
        e->setLocalScale({2, 2, 2});
        shakeScale(e, {0.3f, 0.2f, 0}, 8, randomness, 1);
        std::vector<Vec3> offsets;
        for (int f = 1; f < 60; ++f) {
            s.frame(1.0f / 60);
            offsets.push_back(e->localScale() - Vec3{2, 2, 2});
        }
        s.frame(1.0f / 60);
        EXPECT_EQ(e->localScale(), (Vec3{2, 2, 2}));
        return offsets;
    };
    for (float randomness : {0.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE(randomness);
        const std::vector<Vec3> a = run(3, randomness);
        EXPECT_EQ(a, run(3, randomness));
        // Checked for randomness 0 too, so the seed has to matter even then.
        EXPECT_NE(a, run(4, randomness));
        float largest = 0;
        for (const Vec3& o : a) {
            // The slack covers rounding, since the offset is won back by subtracting 2 from the
            // scale. z has no strength and must give exactly 0.
            EXPECT_LE(std::fabs(o.x), 0.3f + 1e-5f);
            EXPECT_LE(std::fabs(o.y), 0.2f + 1e-5f);
            EXPECT_EQ(o.z, 0);
            largest = std::max(largest, std::fabs(o.x) + std::fabs(o.y));
        }
        // A shake that hardly moved would meet the bounds above, so some frame must be off by more
        // than 0.1, x and y added.
        EXPECT_GT(largest, 0.1f);
    }
}

}  // namespace
}  // namespace pimpo::test
