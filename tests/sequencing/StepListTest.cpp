// Step lists: frame-by-frame steps, the EventList each kind fires, the pointer switch, and the
// faults that stop a list or must not: missing references, targets and players destroyed mid-way.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/media/ClipPlayer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkeletalAnimation.h"
#include "tests/sequencing/SequencingFixture.h"

namespace pimpo::test {
namespace {

// One row of the picture table. The expected result is a whole timeline rather than an end state,
// because the flags differ in when a picture is hidden as well as in what is left showing at the
// end.
struct FrameCase {
    const char* name;
    PlayerKind player;
    int pictures;
    // The first hides each picture when its turn is over, the second hides them together at
    // completion. With both set, the expected timeline is the one of offPreviousFrame alone.
    bool offPreviousFrame, offAllFrame;
    // After each update of 0.25 s: the pictures shown ("-" for none), "C" when the step completed.
    const char* timeline;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it, a failing case is printed as the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the players from SequencingTest and one table row per run from GoogleTest.
class FrameSteps : public SequencingTest, public ::testing::WithParamInterface<FrameCase> {};

// Writes one token per update and compares the whole string, so a picture that is an update early
// or late fails the test. "110C" would mean that the first two of three pictures are shown and the
// step completed in that update. Nine updates of 0.25 s reach 2.25 s, exactly when the
// three-picture rows complete.
TEST_P(FrameSteps, PicturesShowAndHideInTurn) {
    const FrameCase& c = GetParam();
    std::vector<Entity*> pictures;
    all s;
    s.Frame();
    s.waitTime = 0.25f;
    s.eachFrameDuration = 0.5f;
    s.offPreviousFrame = c.offPreviousFrame;
    s.offAllFrame = c.offAllFrame;
    // Both lists call the same Mark, so completion is seen whichever of them the player fires.
    s.eventsFrame = mark(1);
    s.Events = mark(1);  // what ChildCount fires instead
    for (int i = 0; i < c.pictures; ++i) {
        pictures.push_back(scene.createEntity("Picture" + std::to_string(i)));
        // Hidden from the start, so that a 1 in the timeline can only come from the step.
        pictures.back()->setActive(false);
        s.frames.emplace_back(pictures.back());
    }
    Component* player = addPlayer(c.player, element("Player"), {s});

    std::string timeline;
    for (int frame = 0; frame < 9; ++frame) {
        // step() appends the Marks of its frame to `marked`, so growth across the call means that
        // the step completed in this very update.
        const size_t before = marked.size();
        step();
        if (!timeline.empty()) timeline += ' ';
        for (Entity* p : pictures) timeline += p->activeSelf() ? '1' : '0';
        // Keeps one token per update when there is no picture to write a digit for.
        if (pictures.empty()) timeline += '-';
        if (marked.size() > before) timeline += 'C';
    }
    EXPECT_EQ(timeline, c.timeline);
    // The countdown is back at its configured value, so the step replays with the same timing.
    EXPECT_FLOAT_EQ(stepsOf(player)[0].eachFrameDuration, 0.5f);
}

using F = FrameCase;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    HideFlags, FrameSteps,
    ::testing::Values(
        // Started at 0.25, frameWait at 0.5, the first picture at the update after.
        F{"KeepAll",            kDemo,  3, false, false, "000 000 100 110 110 111 111 111 111C"},
        F{"OffPrevious",        kDemo,  3, true,  false, "000 000 100 010 010 001 001 000 000C"},
        F{"OffAllAtTheEnd",     kDemo,  3, false, true,  "000 000 100 110 110 111 111 111 000C"},
        F{"OffPreviousWins",    kPro,   3, true,  true,  "000 000 100 010 010 001 001 000 000C"},
        F{"NoPictures",         kDemo,  0, false, true,  "- - -C - - - - - -"},
        // ChildCount shows the next picture one update after the switch.
        F{"CountKeepAll",       kCount, 3, false, false, "000 000 100 100 110 110 111 111 111C"},
        F{"CountOffPrevious",   kCount, 3, true,  false, "000 000 100 000 010 000 001 000 000C"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SequencingTest, UnsetPicturesAreSkippedWithoutChangingTheTiming) {
    Entity* first = scene.createEntity("First");
    Entity* last = scene.createEntity("Last");
    first->setActive(false);
    last->setActive(false);
    all s;
    s.Frame();
    s.eachFrameDuration = 0.5f;
    // The empty reference in the middle still takes its turn of 0.5 s. The first picture shows at
    // 0.5, the empty turn begins at 0.75 and the last picture shows at 1.25, which is why the last
    // one is still hidden at 1.0.
    s.frames = {EntityRef(first), EntityRef(), EntityRef(last)};
    s.eventsFrame = mark(1);
    addPlayer(PlayerKind::Demo, element("Player"), {s});
    runUntil(1.0);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(last->activeSelf());
    runUntil(3);
    EXPECT_TRUE(last->activeSelf());
    // frameWait at once, stepping from 0.5: three pictures of 0.5 s, then one update.
    EXPECT_EQ(marksOf(1), (std::vector<double>{2.0}));
}

// What each kind needs, and the EventList it fires.
struct Kind {
    // Member function that turns a step into this kind; stepOf calls it on a new step.
    void (all::*select)();
    EventList all::*events;
    // Each kind reads its own pair of pointer flags, so a test has to set them through these
    // members and not by a fixed name.
    bool all::*off;
    bool all::*on;
};
// The tests recognise a kind by address, as in `c.kind == &kPart`. A case must therefore point at
// one of these constants; a copy with equal members would skip the kind's extra checks.
const Kind kDot{&all::Dot, &all::Events, &all::offEventTrigger, &all::onEventTrigger};
const Kind kAnim{&all::Anim, &all::eventsAnim, &all::offEventTriggerAnim, &all::onEventTriggerAnim};
const Kind kFrame{&all::Frame, &all::eventsFrame, &all::offEventTriggerFrame,
                  &all::onEventTriggerFrame};
const Kind kPart{&all::Part, &all::eventsPart, &all::offEventTriggerPart, &all::onEventTriggerPart};
const Kind kSkeletal{&all::Skeletal, &all::eventsSkeletal, &all::offEventTriggerSkeletal,
                     &all::onEventTriggerSkeletal};

// Supplies a step in which every kind's references and durations are filled in, so a test can pick
// any kind, or spoil one setting, without building the rest.
class KindFixture : public SequencingTest {
protected:
    // A step of `kind` lasting about a second, with everything it refers to.
    all stepOf(const Kind& kind) {
        // Each call makes another media entity and repoints the three members below, so they
        // describe the step made last.
        Entity* media = scene.createEntity("Media");
        clip = scene.addComponent<ClipPlayer>(*media);
        particles = scene.addComponent<ParticleSystem>(*media);
        // Without this the system could start by itself, and finding it playing later would say
        // nothing about the step.
        particles->playOnAwake = false;
        skeleton = scene.addComponent<SkeletalAnimation>(*media);
        all s;
        (s.*kind.select)();
        s.offPosition = true;
        s.durationDot = 1;
        s.entityAnim = Ref<ClipPlayer>(clip);
        s.durationAnim = 1;
        // The step has no pictures, so this wait is nearly its whole length as a frame step:
        // started at 0.25, the wait ends at 0.75 and completion follows one update later, at 1.0.
        s.waitTime = 0.5f;
        s.particle = Ref<ParticleSystem>(particles);
        s.durationPart = 1;
        s.skeleton = Ref<SkeletalAnimation>(skeleton);
        // Comes on top of durationSkeletal where the player waits for both: 0.25 + 0.5 + 1 gives
        // the 1.75 expected of AnimationPro. ChildCount completes after this wait alone, at 0.75.
        s.waitSkeletalTime = 0.5f;
        s.animationState = "wave";
        s.durationSkeletal = 1;
        // A different Mark for each list, so the number that is recorded tells which list fired.
        s.Events = mark(1);
        s.eventsAnim = mark(2);
        s.eventsFrame = mark(3);
        s.eventsPart = mark(4);
        s.eventsSkeletal = mark(5);
        return s;
    }
    ClipPlayer* clip = nullptr;
    ParticleSystem* particles = nullptr;
    SkeletalAnimation* skeleton = nullptr;
};

// One player and kind, with the list that must fire and the moment it must do so.
struct CompletionCase {
    const char* name;
    PlayerKind player;
    const Kind* kind;
    int fires;         // the Mark of the one list that fires
    double completes;  // scene time; the step starts at 0.25
};
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

class KindCompletion : public KindFixture, public ::testing::WithParamInterface<CompletionCase> {};

// Runs a one-step list far past its end. The latest case completes at 1.75, so by 4 s a list fired
// twice or a second list fired as well would have added another Mark.
TEST_P(KindCompletion, CompleteFiresOneListOnce) {
    const CompletionCase& c = GetParam();
    addPlayer(c.player, element("Player"), {stepOf(*c.kind)});
    runUntil(4);
    // Asserted rather than expected, because the next lines index the first Mark.
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].first, c.fires);
    // Completion is noticed only at an update, so one update of slack is allowed either way; the
    // small extra term absorbs rounding.
    EXPECT_NEAR(marked[0].second, c.completes, kStep + 1e-6);
    if (c.kind == &kPart) {
        EXPECT_TRUE(particles->isPlaying());  // never stopped by the step
    }
    if (c.kind == &kSkeletal) {
        // Checked long after completion: the animation keeps looping and is not reset when the
        // step ends.
        EXPECT_EQ(skeleton->currentAnimation(), "wave");
        EXPECT_TRUE(skeleton->currentLoops());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByPlayer, KindCompletion,
    ::testing::Values(CompletionCase{"DemoTween", PlayerKind::Demo, &kDot, 1, 1.25},
                      CompletionCase{"DemoClip", PlayerKind::Demo, &kAnim, 2, 1.25},
                      CompletionCase{"DemoFrame", PlayerKind::Demo, &kFrame, 3, 1.0},
                      CompletionCase{"ProParticle", PlayerKind::Pro, &kPart, 4, 1.25},
                      CompletionCase{"ProSkeletal", PlayerKind::Pro, &kSkeletal, 5, 1.75},
                      // ChildCount fires `Events` whatever the kind, and a skeletal step completes
                      // as soon as its animation is set.
                      CompletionCase{"CountTween", PlayerKind::Count, &kDot, 1, 1.25},
                      CompletionCase{"CountClip", PlayerKind::Count, &kAnim, 1, 1.25},
                      CompletionCase{"CountFrame", PlayerKind::Count, &kFrame, 1, 1.0},
                      CompletionCase{"CountParticle", PlayerKind::Count, &kPart, 1, 1.25},
                      CompletionCase{"CountSkeletal", PlayerKind::Count, &kSkeletal, 1, 0.75}),
    [](const auto& info) { return std::string(info.param.name); });

// The state of the dispatcher before the step, the two flags of the step's kind, and the state
// expected after a single update.
struct SwitchCase {
    const char* name;
    PlayerKind player;
    const Kind* kind;
    bool enabledBefore, off, on;
    bool enabledAfter;
};
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerSwitch : public KindFixture, public ::testing::WithParamInterface<SwitchCase> {};

// A single update is enough because the switch belongs to the start of the step; the step itself
// would need about a second to complete.
TEST_P(PointerSwitch, AppliedWhenTheStepStarts) {
    const SwitchCase& c = GetParam();
    // Must come before the player's first frame, since ChildCount looks for a dispatcher that is
    // enabled at that time.
    pointerEvents->setEnabled(c.enabledBefore);
    all s = stepOf(*c.kind);
    // The arrow binds tighter than the member-pointer operator, so this reads the member pointer
    // from the kind and then applies it to `s`.
    s.*c.kind->off = c.off;
    s.*c.kind->on = c.on;
    addPlayer(c.player, element("Player"), {s});
    step();
    EXPECT_EQ(pointerEvents->enabled(), c.enabledAfter);
}

// With both flags set the dispatcher ends up on, and with neither it keeps its state. The
// ChildCount rows for clip and skeletal steps expect the off flag to have no effect.
INSTANTIATE_TEST_SUITE_P(
    Flags, PointerSwitch,
    ::testing::Values(
        SwitchCase{"Off", PlayerKind::Demo, &kDot, true, true, false, false},
        SwitchCase{"On", PlayerKind::Demo, &kDot, false, false, true, true},
        SwitchCase{"BothLeaveItOn", PlayerKind::Demo, &kDot, true, true, true, true},
        SwitchCase{"NeitherLeavesItOff", PlayerKind::Demo, &kAnim, false, false, false, false},
        SwitchCase{"ClipOff", PlayerKind::Demo, &kAnim, true, true, false, false},
        SwitchCase{"FrameOff", PlayerKind::Pro, &kFrame, true, true, false, false},
        SwitchCase{"ParticleOn", PlayerKind::Pro, &kPart, false, false, true, true},
        SwitchCase{"SkeletalOff", PlayerKind::Demo, &kSkeletal, true, true, false, false},
        // ChildCount switches for tween steps only; it finds the dispatcher that
        // is enabled before its first frame.
        SwitchCase{"CountTweenOff", PlayerKind::Count, &kDot, true, true, false, false},
        SwitchCase{"CountClipOff", PlayerKind::Count, &kAnim, true, true, false, true},
        SwitchCase{"CountSkeletalOff", PlayerKind::Count, &kSkeletal, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Step 1 cannot run; step 2 would call Mark 2.
struct StopCase {
    const char* name;
    // Breaks one thing in an otherwise runnable tween step, so the stop can be put down to that
    // change alone.
    std::function<void(all&)> spoil;
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class ListStops : public KindFixture, public ::testing::WithParamInterface<StopCase> {};

// The spoiled step must neither complete nor be skipped. No Mark at all may appear, from either
// step, and the player's state must still stand at index 0 with `check` false after 5 s.
TEST_P(ListStops, AtAStepThatCannotRun) {
    all s = stepOf(kDot);
    GetParam().spoil(s);
    Component* player = addPlayer(PlayerKind::Demo, element("Player"), {s, tweenStep(0.25f, 2)});
    runUntil(5);
    EXPECT_TRUE(marked.empty());
    EXPECT_EQ(stateOf(player).x, 0);
    EXPECT_FALSE(stateOf(player).check);
}

// The last three rows change the kind before clearing the reference, because the step arrives as a
// tween and would not need a clip, particle system or skeleton.
INSTANTIATE_TEST_SUITE_P(
    Steps, ListStops,
    ::testing::Values(StopCase{"NoKindFlag", [](all& s) { s.checkDot = false; }},
                      StopCase{"AnotherObjectUnset", [](all& s) { s.anotherObject = true; }},
                      StopCase{"ClipUnset", [](all& s) { s.Anim(), s.entityAnim = {}; }},
                      StopCase{"ParticleUnset", [](all& s) { s.Part(), s.particle = {}; }},
                      StopCase{"SkeletonUnset", [](all& s) { s.Skeletal(), s.skeleton = {}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The player sits on one entity and moves another. Losing the target must not cost the step its
// completion: Mark 1 still comes once, and the next step runs.
TEST_F(SequencingTest, ATweenTargetDestroyedMidwayEndsQuietlyAndTheListGoesOn) {
    Entity* own = element("Own");
    Entity* other = element("Other");
    all s = tweenStep(1);
    // tweenStep switches movement off; it is needed here so that the tween really acts on the
    // target's position.
    s.offPosition = false;
    s.position = {100, 0, 0};
    s.anotherObject = true;
    s.obj = Ref<UiRect>(other->get<UiRect>());
    addPlayer(PlayerKind::Demo, own, {s, tweenStep(0.25f, 2)});
    // The tween runs from 0.25 to 1.25, so the target goes a quarter of the way through.
    runUntil(0.5);
    scene.destroy(other);
    runUntil(3);
    EXPECT_EQ(marksOf(1).size(), 1u);
    EXPECT_EQ(marksOf(2).size(), 1u);
}

// Covers two ways of waiting at once. Both steps would call Mark 1 at about 1.25, so an empty
// record at 3 s shows that neither pending call outlived its player.
TEST_F(SequencingTest, APlayerDestroyedWhileItsCallsArePendingIsNeverCalled) {
    // A clip step waits for a delayed call, a tween step for its sequence.
    Entity* media = scene.createEntity("Media");
    all clip;
    clip.Anim();
    clip.entityAnim = Ref<ClipPlayer>(scene.addComponent<ClipPlayer>(*media));
    clip.durationAnim = 1;
    clip.eventsAnim = mark(1);
    Entity* first = element("First");
    Entity* second = element("Second");
    addPlayer(PlayerKind::Demo, first, {clip});
    addPlayer(PlayerKind::Pro, second, {tweenStep(1)});
    runUntil(0.5);
    scene.destroy(first);
    scene.destroy(second);
    runUntil(3);
    EXPECT_TRUE(marked.empty());
}

// The player is destroyed while its own EventList is being called, so the code that fired the list
// returns into a component that is going away. It must not go on to the next step.
TEST_F(SequencingTest, DestroyingThePlayerFromItsStepsEventListStopsTheList) {
    Entity* own = element("Own");
    all s = tweenStep(0.25f);
    Probe* killer = addProbe(scene.createEntity("Killer"), "killer", [own](Probe& p) {
        // The raw pointer is good for one call only. That holds because Op is bound to the first
        // step alone, which fires once.
        p.whenOp = [own](Probe& q) { q.scene().destroy(own); };
    });
    // Added to the list that already holds Mark 1, which is still expected once.
    bind(s.Events, *killer, "Op");
    addPlayer(PlayerKind::Demo, own, {s, tweenStep(0.25f, 2)});
    runUntil(3);
    EXPECT_EQ(marksOf(1).size(), 1u);
    EXPECT_TRUE(marksOf(2).empty());
    // Proves that the destruction took place; otherwise a missing Mark 2 could have another cause.
    EXPECT_EQ(scene.find("Own"), nullptr);
}

}  // namespace
}  // namespace pimpo::test
