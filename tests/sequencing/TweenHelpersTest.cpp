// The tween helpers on plain entities: button punch and shake, pulsing dots, the slide-in with
// overshoot, animator start value, and the followers (shadow, eye, torch).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/Animator.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/ui/UiRect.h"
#include "sequencing/AnimatorState.h"
#include "sequencing/Dot_moveleft.h"
#include "sequencing/DotsAnimation.h"
#include "sequencing/LookAtTarget.h"
#include "sequencing/UiButtonAnimation.h"
#include "tests/tween/TweenFixture.h"

namespace pimpo::test {
namespace {

// Runs small animation components on bare entities at 60 frames per second and compares scale,
// colour, position or rotation with worked-out numbers at chosen moments. A test adds a component,
// sets its public fields and then lets whole frames pass through seconds(), so the moments checked
// are frame counts, not wall time. The dots tests share one entity, built in their fixture's
// constructor, and need one frame before play is set because the start values are captured in it.
// Followers get a fresh set of entities for each case.
constexpr float kFrame = 1.0f / 60;

class TweenHelpersTest : public TweenTest {
protected:
    // Rounds to the nearest whole frame, because 0.1f / kFrame may come out just under 6 and a
    // plain cast would then lose a frame. seconds(kFrame) is exactly one frame.
    void seconds(float s) { frames(int(std::lround(s / kFrame)), kFrame); }
};

TEST_F(TweenHelpersTest, ButtonPunchIgnoresTapsWhileItRunsAndPlaysAgainAfter) {
    Entity* button = node("Button");
    auto* anim = scene.addComponent<UiButtonAnimation>(*button);
    anim->Play();
    seconds(0.1f);
    EXPECT_NE(button->localScale().x, 1.0f) << "punching";
    anim->Play();  // ignored: still one sequence, and it ends at the first one's end
    EXPECT_EQ(runner().activeSequences(), 1u);
    EXPECT_FALSE(anim->can);
    // 6 + 57 frames make 1.05 s since the first Play(). A second punch started by the tap at 0.1 s
    // would still be under way or would have stacked on the first.
    seconds(0.95f);
    expectNear(button->localScale(), {1, 1, 1});
    EXPECT_TRUE(anim->can);
    anim->Play();
    seconds(0.1f);
    EXPECT_NE(button->localScale().x, 1.0f) << "a tap after the end plays again";
}

TEST_F(TweenHelpersTest, ButtonShakeMovesTheScaleAndSettlesBack) {
    Entity* button = node("Button");
    button->setLocalScale({2, 2, 1});
    auto* anim = scene.addComponent<UiButtonAnimation>(*button);
    anim->type = UiButtonAnimation::Type::shakeScale;
    anim->strength = {0.5f, 0.5f, 0};
    anim->duration = 0.5f;
    anim->Play();
    float most = 0;
    // The 30 frames span the whole 0.5 s shake. The largest deviation is kept because a shake
    // swings through its rest value, so one sampled frame could show no movement.
    for (int i = 0; i < 30; ++i) {
        seconds(kFrame);
        most = std::max(most, std::fabs(button->localScale().x - 2));
    }
    EXPECT_GT(most, 0.05f);
    seconds(0.1f);
    expectNear(button->localScale(), {2, 2, 1});
    EXPECT_TRUE(anim->can);
}

class DotsTest : public TweenHelpersTest {
protected:
    // With a duration of 1 the pulse reaches scale and fade at 0.5 s and endScale and endFade at 1
    // s, which is where the tests look.
    DotsTest() {
        dot = node("Dot");
        sprite = scene.addComponent<SpriteRenderer>(*dot);
        sprite->color = {1, 1, 1, 0.5f};
        dots = scene.addComponent<DotsAnimation>(*dot);
        dots->scale = {2, 2};
        dots->endScale = {1, 1};
        dots->fade = 1;
        dots->endFade = 0.5f;
        dots->duration = 1;
    }
    Entity* dot;
    SpriteRenderer* sprite;
    DotsAnimation* dots;
};

TEST_F(DotsTest, PulsesBackToBackWhilePlayAndReturnsOnEnd) {
    seconds(kFrame);  // start: remembers scale 1 and alpha 0.5
    dots->play = true;
    seconds(0.5f);
    EXPECT_NEAR(dot->localScale().x, 2, 1e-3);
    EXPECT_NEAR(sprite->color.a, 1, 1e-3);
    EXPECT_EQ(dot->localScale().z, 0) << "scale tweens set z to 0";
    seconds(0.5f);
    EXPECT_NEAR(dot->localScale().x, 1, 1e-3);
    // One frame past the second peak, hence the wider tolerance of 0.05 in the next check.
    seconds(0.5f + kFrame);
    EXPECT_NEAR(dot->localScale().x, 2, 0.05) << "the next pulse follows at once";

    // End in mid-pulse: the pulse lets go of the values, the start values come back in 0.3 s and
    // stay; the tween list stays flat (the pulse's timeline and one return).
    seconds(0.25f);
    dots->end = true;
    // 120 frames are 2 s, well past both the 0.3 s return and the rest of the ended pulse.
    // Counting in each frame would expose a return that is started again while end stays set.
    for (int i = 0; i < 120; ++i) {
        seconds(kFrame);
        EXPECT_LE(runner().activeSequences(), 2u) << "frame " << i;
        EXPECT_LE(runner().activeTweens(), 2u) << "frame " << i;
    }
    EXPECT_FALSE(dots->play);
    EXPECT_TRUE(dots->end) << "end stays set";
    EXPECT_NEAR(dot->localScale().x, 1, 1e-4);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);

    // The ended pulse's time has run out by now, so play is accepted although end is still set,
    // and starting the pulse clears end.
    dots->play = true;
    seconds(0.5f);
    EXPECT_FALSE(dots->end);
    EXPECT_NEAR(dot->localScale().x, 2, 1e-3) << "play again restarts the pulses";
}

// `check` comes back only when an ended pulse would have finished: until then `end` clears a
// `play` set again, and a restart with `end` cleared waits for that moment.
TEST_F(DotsTest, AnEndedPulseStillHoldsCheckUntilItsOwnEnd) {
    seconds(kFrame);
    dots->play = true;
    seconds(0.25f);
    dots->end = true;  // the pulse would end 0.75 s from here
    seconds(0.4f);
    EXPECT_NEAR(dot->localScale().x, 1, 1e-4) << "back at the start";
    EXPECT_FALSE(dots->check);
    dots->play = true;
    seconds(kFrame);
    EXPECT_FALSE(dots->play) << "cleared by end: no pulse is due yet";
    EXPECT_TRUE(dots->end);

    // 15 + 24 + 1 frames of the 60-frame pulse have passed. The next 18 make 58, still short of
    // its end; 6 more make 64, so the new pulse is about four frames old at the last check.
    dots->end = false;
    dots->play = true;
    seconds(0.3f);
    EXPECT_NEAR(dot->localScale().x, 1, 1e-4) << "waits for the ended pulse's time";
    EXPECT_FALSE(dots->check);
    seconds(0.1f);
    EXPECT_FALSE(dots->end);
    EXPECT_TRUE(dots->play);
    EXPECT_GT(dot->localScale().x, 1.05f) << "the new pulse began at the old one's end";
}

TEST_F(DotsTest, TheReturnTakesAboutAThirdOfASecond) {
    // The first frame captures 3 as the start scale. Setting 1 afterwards gives the return a
    // distance to cover, and shows that end works without a pulse having run.
    dot->setLocalScale({3, 3, 1});
    seconds(kFrame);
    dot->setLocalScale({1, 1, 1});
    dots->end = true;
    seconds(0.15f);
    EXPECT_GT(dot->localScale().x, 1.5f);
    EXPECT_LT(dot->localScale().x, 3.0f);
    seconds(0.15f + kFrame);
    EXPECT_NEAR(dot->localScale().x, 3, 1e-4);
}

TEST_F(DotsTest, UseColorTweensTheWholeColour) {
    dots->useColor = true;
    dots->color = {1, 0, 0, 1};
    dots->endColor = {0, 0, 1, 1};
    seconds(kFrame);
    dots->play = true;
    // The sprite starts white, so green must fall from 1 to 0 on the way to red; the second half
    // then goes from red to blue.
    seconds(0.5f);
    EXPECT_NEAR(sprite->color.g, 0, 1e-3);
    EXPECT_NEAR(sprite->color.r, 1, 1e-3);
    seconds(0.5f);
    EXPECT_NEAR(sprite->color.b, 1, 1e-3);
    EXPECT_NEAR(sprite->color.r, 0, 1e-3);
}

TEST_F(TweenHelpersTest, SlideInOvershootsThenSettles) {
    Entity* e = node("Panel");
    auto* rect = scene.addComponent<UiRect>(*e);
    rect->setAnchoredPosition({-500, 0});
    auto* slide = scene.addComponent<Dot_moveleft>(*e);
    slide->time_after_animate = 0.5f;
    slide->Position = {0, 0};
    slide->rebondX = 30;
    slide->duration = 0.4f;
    slide->rebond_duration = 0.2f;
    seconds(0.5f);
    EXPECT_EQ(rect->anchoredPosition().x, -500) << "waits its delay";
    float most = -1000;
    // 40 frames are about 0.67 s, enough for 0.4 s out to Position.x + rebondX = 30 and 0.2 s back
    // to 0. A frame need not land exactly on the turning point, hence the tolerance of 0.5.
    for (int i = 0; i < 40; ++i) {
        seconds(kFrame);
        most = std::max(most, rect->anchoredPosition().x);
    }
    EXPECT_NEAR(most, 30, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition().x, 0, 1e-3);
}

TEST_F(TweenHelpersTest, AnimatorStateSetsItsParameterBeforeTheFirstFrame) {
    Entity* e = node("Kitten");
    auto* animator = scene.addComponent<Animator>(*e);
    auto* state = scene.addComponent<AnimatorState>(*e);
    // The fields are set after the component is added, which works because they are read when the
    // first frame runs.
    state->setInteger = "pose";
    state->index = 3;
    seconds(kFrame);
    EXPECT_EQ(animator->getInteger("pose"), 3);
}

TEST_F(TweenHelpersTest, ShadowStretchesWithDistance) {
    struct Case {
        float distance, y;
    };
    // From 1.7 on, y is distance / 11; below that it is 0. The 0.6 and 0.8 factors give exactly
    // that distance in the plane, and the target's z of 5 must not count: with it, 1.7 would
    // become about 5.3.
    for (const Case c : {Case{1.69f, 0}, Case{1.7f, 1.7f / 11}, Case{11, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.distance);
        Entity* target = node("Ball", {c.distance * 0.6f, c.distance * 0.8f, 5});
        Entity* shadow = node("Shadow");
        shadow->setLocalScale({0.7f, 9, 9});
        scene.addComponent<ShadowScaling>(*shadow)->target = EntityRef(target);
        seconds(kFrame);
        expectNear(shadow->localScale(), {0.7f, c.y, 0}, 1e-4f);
        scene.destroy(target);
        scene.destroy(shadow);
        seconds(kFrame);
    }
}

TEST_F(TweenHelpersTest, EyeAndTorchTurnTowardsTheTarget) {
    struct Case {
        Vec3 target;
        float eye, torch;  // degrees about z
    };
    // The eye turns its x axis to the target and the torch its y axis, so the torch is 90 degrees
    // behind, wrapped into 0 to 360: (3, -3) gives 315 and 225.
    const Case cases[] = {
        {{10, 0, 0}, 0, 270}, {{0, 10, 0}, 90, 0}, {{-10, 0, 0}, 180, 90}, {{3, -3, 0}, 315, 225}};
    for (const Case& c : cases) {
        Entity* target = node("Finger", c.target);
        Entity* eye = node("Eye");
        Entity* torch = node("Torch");
        scene.addComponent<EyeFollow>(*eye)->target = EntityRef(target);
        scene.addComponent<FlashLight>(*torch)->target = EntityRef(target);
        seconds(kFrame);
        EXPECT_NEAR(eye->worldEuler().z, c.eye, 1e-3) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(torch->worldEuler().z, c.torch, 1e-3) << c.target.x << "," << c.target.y;
        // Checks the torch's direction as a vector too, independent of how the angles are wrapped.
        const Vec3 up = torch->worldRotation().rotate({0, 1, 0});
        const float len = std::hypot(c.target.x, c.target.y);
        EXPECT_NEAR(up.x, c.target.x / len, 1e-4);
        EXPECT_NEAR(up.y, c.target.y / len, 1e-4);
        for (Entity* e : {target, eye, torch}) scene.destroy(e);
        seconds(kFrame);
    }
}

TEST_F(TweenHelpersTest, FollowersWithoutATargetDoNothingAndSaySoOnce) {
    Entity* e = node("Eye");
    e->setLocalEuler({0, 0, 42});
    scene.addComponent<EyeFollow>(*e);
    scene.addComponent<FlashLight>(*e);
    scene.addComponent<ShadowScaling>(*e);
    take();
    // Five frames, so a message repeated per frame would give 15 lines instead of one for each of
    // the three components.
    seconds(5 * kFrame);
    EXPECT_EQ(e->localEuler().z, 42);
    EXPECT_EQ(e->localScale().y, 1);
    const Lines lines = take();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("has no target") != std::string::npos;
                            }),
              3);
}

}  // namespace
}  // namespace pimpo::test
