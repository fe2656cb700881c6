// Tween steps: the timeline of the sequence a step builds, and where each player departs from it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "tests/sequencing/SequencingFixture.h"

namespace pimpo::test {
namespace {

constexpr float kFine = 1.0f / 256;  // a frame much shorter than the 0.01 s lead of every step

struct TimelineCase {
    const char* name;
    bool jump, move;
    float duration;
    // Seconds after the update that starts the step; nullopt: never.
    std::optional<double> jumpBegins, moveBegins;
    double groupBegins, completes;
};
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenTimeline : public SequencingTest, public ::testing::WithParamInterface<TimelineCase> {};

// The jump arches upwards to (100, 0) and the move goes down to (100, -200), so y tells them
// apart; the joined group shows in the rotation.
TEST_P(TweenTimeline, EachTweenBeginsOnTimeAndCompleteFollowsTheLast) {
    const TimelineCase& c = GetParam();
    constexpr float I = 0.25f;
    Entity* e = element("Kitten");
    all s = tweenStep(c.duration);
    s.intervalTime = I;
    s.enableJumpAnchorPos = c.jump;
    s.jumpPosition = {100, 0, 0};
    s.jumpPower = 50;
    s.offPosition = !c.move;
    s.position = {100, -200, 0};
    s.rotation = {0, 0, 90};
    s.Fade = 0.5f;
    s.scale = {2, 2};
    addPlayer(PlayerKind::Demo, e, {s});
    auto* rect = e->get<UiRect>();

    step(kFine);
    const double t0 = scene.time().time;  // the step started in this update
    std::optional<double> jumped, moved, turned;
    while (scene.time().time < t0 + 2 && marked.empty()) {
        step(kFine);
        const double t = scene.time().time - t0;
        if (!jumped && rect->anchoredPosition().y > 1e-3f) jumped = t;
        if (!moved && rect->anchoredPosition().y < -1e-3f) moved = t;
        if (!turned && e->localEuler().z > 1e-3f) turned = t;
    }
    runUntil(t0 + 2, kFine);

    // A tween begins within one frame of its time on the sequence.
    const double tol = kFine + 1e-6;
    auto near = [&](std::optional<double> seen, std::optional<double> expected, const char* what) {
        ASSERT_EQ(seen.has_value(), expected.has_value()) << what;
        if (expected) {
            EXPECT_NEAR(*seen, *expected, tol) << what;
        }
    };
    near(jumped, c.jumpBegins, "jump");
    near(moved, c.moveBegins, "move");
    near(turned, c.groupBegins, "rotation, fade and scale");
    ASSERT_EQ(marksOf(1).size(), 1u);
    EXPECT_NEAR(marksOf(1)[0] - t0, c.completes, tol);

    const Vec2 end = c.move ? Vec2{100, -200} : c.jump ? Vec2{100, 0} : Vec2{0, 0};
    EXPECT_NEAR(rect->anchoredPosition().x, end.x, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, end.y, 1e-3f);
    EXPECT_NEAR(e->localEuler().z, 90, 1e-3f);
    EXPECT_FLOAT_EQ(e->get<Image>()->color.a, 0.5f);
    // A final scale shorter than the 0.01 s lead is overwritten by the lead's end.
    EXPECT_EQ(e->localScale(), c.duration > 0.01f ? (Vec3{2, 2, 0}) : (Vec3{1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    JumpAndMove, TweenTimeline,
    ::testing::Values(TimelineCase{"Neither", false, false, 0.5f, {}, {}, 0.25, 0.75},
                      TimelineCase{"Jump", true, false, 0.5f, 0.26, {}, 0.26, 0.76},
                      TimelineCase{"Move", false, true, 0.5f, {}, 0.26, 0.26, 0.76},
                      TimelineCase{"JumpThenMove", true, true, 0.5f, 0.26, 0.76, 0.76, 1.26},
                      // The 0.01 s scale lead is the shortest a step lasts.
                      TimelineCase{"NeitherInNoTime", false, false, 0, {}, {}, 0.25, 0.26}),
    [](const auto& info) { return std::string(info.param.name); });

// What one step does to the element, per player. `scale` is left at (0, 0) so a default step of
// the record shows too.
struct VariationCase {
    const char* name;
    PlayerKind player;
    std::function<void(all&)> configure;
    std::function<void(Entity&)> extra;  // components beyond UiRect and Image
    Vec2 endsAt;        // anchored position at the end; the element starts at (30, 10)
    bool turnsThrough;  // halfway to 720 degrees, it has turned (else it waits at 0)
    float imageAlpha, groupAlpha, textAlpha;  // at the end; everything starts at 1 except as set
};
void PrintTo(const VariationCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerVariations : public SequencingTest,
                         public ::testing::WithParamInterface<VariationCase> {};

TEST_P(PlayerVariations, OneStepEndsWhereThePlayerSays) {
    const VariationCase& c = GetParam();
    Entity* e = element("Kitten", {30, 10});
    e->get<Image>()->color.a = 0.2f;
    if (c.extra) c.extra(*e);
    all s;
    s.checkDot = true;
    s.durationDot = 1;
    if (c.configure) c.configure(s);
    addPlayer(c.player, e, {s});

    runUntil(0.75);  // halfway through the step's tweens
    if (c.turnsThrough) {
        EXPECT_GT(e->localEuler().z, 360);
    } else {
        EXPECT_EQ(e->localEuler().z, 0);
    }
    runUntil(3);
    const Vec2 at = e->get<UiRect>()->anchoredPosition();
    EXPECT_NEAR(at.x, c.endsAt.x, 1e-3f);
    EXPECT_NEAR(at.y, c.endsAt.y, 1e-3f);
    EXPECT_EQ(e->localScale(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(e->get<Image>()->color.a, c.imageAlpha);
    if (auto* g = e->get<CanvasGroup>()) {
        EXPECT_FLOAT_EQ(g->alpha, c.groupAlpha);
    }
    if (auto* t = e->get<Text>()) {
        EXPECT_FLOAT_EQ(t->color.a, c.textAlpha);
    }
}

// Two whole turns: the shortest way stays put until it lands on 720, keeping turns runs through.
void twoTurns(all& s) {
    s.rotation = {0, 0, 720};
}
void group(Entity& e) {
    e.scene().addComponent<CanvasGroup>(e)->alpha = 0.6f;
}
void text(Entity& e) {
    e.scene().addComponent<Text>(e)->color.a = 0.6f;
}
void jumpMove(all& s) {
    s.enableJumpAnchorPos = true;
    s.jumpPosition = {-50, 0, 0};
    s.position = {100, 100, 0};
}
void jumpRelative(all& s) {
    jumpMove(s);
    s.addPosition = true;
}
void relative(all& s) {
    s.addPosition = true;
    s.position = {100, 100, 0};
}

void beyond360(all& s) {
    twoTurns(s);
    s.Simple = false;
    s.Beyond360 = true;
}
void noFlags(all& s) {
    twoTurns(s);
    s.Simple = false;
}
void fadeText(all& s) {
    s.isText = true;
    s.Fade = 0.5f;
}

using V = VariationCase;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ByPlayer, PlayerVariations,
    ::testing::Values(
        // name, player, step, extra components, anchored position at the end, turns through,
        // image, group and text alpha at the end
        // A step at its defaults still moves home, turns back and fades to full.
        V{"DemoDefaults",       kDemo,  {},           {},    {0, 0},     false, 1,    0,    0},
        V{"DemoJumpMove",       kDemo,  jumpMove,     {},    {100, 100}, false, 1,    0,    0},
        V{"ProJumpOnly",        kPro,   jumpMove,     {},    {-50, 0},   false, 1,    0,    0},
        // The offset is added to where the element stood when the step started.
        V{"ProJumpRelative",    kPro,   jumpRelative, {},    {130, 110}, false, 1,    0,    0},
        V{"CountJumpMove",      kCount, jumpMove,     {},    {100, 100}, false, 1,    0,    0},
        V{"DemoRelative",       kDemo,  relative,     {},    {130, 110}, false, 1,    0,    0},
        V{"CountNotRelative",   kCount, relative,     {},    {100, 100}, false, 1,    0,    0},
        V{"DemoShortestWay",    kDemo,  twoTurns,     {},    {0, 0},     false, 1,    0,    0},
        V{"DemoBeyond360",      kDemo,  beyond360,    {},    {0, 0},     true,  1,    0,    0},
        V{"CountAlwaysBeyond",  kCount, twoTurns,     {},    {0, 0},     true,  1,    0,    0},
        V{"CountWithNoFlag",    kCount, noFlags,      {},    {0, 0},     true,  1,    0,    0},
        // The image, or the canvas group when the element has both (AnimationPro), or the text.
        V{"DemoImageNotGroup",  kDemo,  {},           group, {0, 0},     false, 1,    0.6f, 0},
        V{"ProGroupNotImage",   kPro,   {},           group, {0, 0},     false, 0.2f, 1,    0},
        V{"CountImageNotGroup", kCount, {},           group, {0, 0},     false, 1,    0.6f, 0},
        V{"ProText",            kPro,   fadeText,     text,  {0, 0},     false, 0.2f, 0,    0.5f}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SequencingTest, RelativeMovesAddUpFromWhereEachStepBegins) {
    Entity* e = element("Kitten", {30, 10});
    all s = tweenStep(0.5f);
    s.offPosition = false;
    s.addPosition = true;
    s.position = {100, 0, 0};
    s.intervalTime = 0.5f;
    addPlayer(PlayerKind::Demo, e, {s, s});
    runUntil(0.5);
    // Moved by someone else during the first interval: the end point was fixed at the start.
    e->get<UiRect>()->setAnchoredPosition({500, 10});
    runUntil(3);
    ASSERT_EQ(marksOf(1).size(), 2u);
    EXPECT_NEAR(e->get<UiRect>()->anchoredPosition().x, 230, 1e-3f);
    EXPECT_NEAR(e->get<UiRect>()->anchoredPosition().y, 10, 1e-3f);
}

TEST_F(SequencingTest, AnotherObjectIsAnimatedInsteadOfTheOwnElement) {
    Entity* own = element("Own", {5, 5});
    Entity* other = element("Other");
    all s = tweenStep(0.5f);
    s.offPosition = false;
    s.position = {40, 60, 0};
    s.anotherObject = true;
    s.obj = Ref<UiRect>(other->get<UiRect>());
    addPlayer(PlayerKind::Demo, own, {s});
    runUntil(2);
    EXPECT_EQ(own->get<UiRect>()->anchoredPosition(), (Vec2{5, 5}));
    EXPECT_NEAR(other->get<UiRect>()->anchoredPosition().x, 40, 1e-3f);
    EXPECT_NEAR(other->get<UiRect>()->anchoredPosition().y, 60, 1e-3f);
    EXPECT_EQ(marksOf(1).size(), 1u);
}

}  // namespace
}  // namespace pimpo::test
