// Hint on a Scene built in code: which record a drag hint picks, what the finger and the copy of
// the piece do, finishing at once, and targets that go away on the way.
#include <gtest/gtest.h>

#include "platform/physics/BoxTrigger.h"
#include "platform/ui/PointerInput.h"
#include "tests/hints/HintFixture.h"

namespace pimpo::test {
namespace {

// Picks which of the Hint's two selection flags addHint sets; the other stays false, so each test
// exercises one rule at a time.
enum class Rule { ByNull, ByPosition };

// Adds a finger and a ready Hint to the scene fixture, so that a test decides by calling Help when
// an attempt happens.
class DragHintTest : public HintTest {
protected:
    // A Hint that never attempts on its own, past its first frame; `rule` chooses the selection
    // rule.
    Hint* addHint(Rule rule, bool useFinger, const std::function<void(Hint&)>& more = {}) {
        Hint* hint = addScript<Hint>("Hint", [&](Hint& h) {
            // Far longer than the few seconds of scene time these tests run, so the countdown
            // cannot start a hint between two checks.
            h.time = 1000;
            h.duration = 1;
            h.checkByNull = rule == Rule::ByNull;
            h.checkByPosition = rule == Rule::ByPosition;
            h.useFinger = useFinger;
            h.finger = Ref<UiRect>(finger);
            // Runs after the defaults above, so a test can override them, as the ones needing
            // another duration do.
            if (more) more(h);
        });
        // Lets the Hint's first frame pass before the test calls it, so what happens there cannot
        // mix with the hint under test.
        frames(1);
        return hint;
    }
    // Initialised after the HintTest constructor has run, which matters because the element is
    // created under the Canvas made there.
    UiRect* finger = fingerElement();
};

// Puts five unusable kinds of record around one usable one. The finger's position then tells which
// record was picked, since each piece has its own x.
TEST_F(DragHintTest, BothRulesPassOverInactiveRemovedLeavingAndCrossedOffPieces) {
    for (Rule rule : {Rule::ByNull, Rule::ByPosition}) {
        SCOPED_TRACE(rule == Rule::ByNull ? "by null" : "by position");
        UiRect* target = element("Target", {0, 300});
        UiRect* hidden = element("Hidden", {-300, 0});
        UiRect* removed = element("Removed", {-200, 0});
        UiRect* crossed = element("Crossed", {-100, 0});
        UiRect* leaving = element("Leaving", {0, 0});
        UiRect* free = element("Free", {100, 0});
        hidden->entity().setActive(false);
        // The order fixes the indices used below: hidden 0, removed 1, crossed 2, leaving 3, free
        // 4. The record without a target comes last, so it is what remains once Free is crossed
        // off.
        Hint* hint = addHint(rule, true, [&](Hint& h) {
            for (UiRect* piece : {hidden, removed, crossed, leaving, free})
                h.help.push_back(record(piece, target));
            h.help.push_back(record(element("NoTarget", {200, 0}), nullptr));
        });
        scene.destroy(&removed->entity());
        frames(1);
        // Crossing off empties the record's `from` but leaves the record in the list, so the later
        // indices do not shift.
        hint->ThisEntityNullPublic(EntityRef(&crossed->entity()));
        EXPECT_TRUE(hint->help[2].from.isEmpty());
        // No frame runs between this and Help, so the entity is still waiting to be removed; the
        // selection has to pass over it already. Removed, by contrast, has had its frame and is
        // gone.
        scene.destroy(&leaving->entity());  // goes at the end of this frame

        hint->Help();
        EXPECT_FALSE(hint->check);
        expectAt(finger, {100, 0});
        // Makes the Hint ready again; otherwise the check below that it stays ready would fail
        // because of this hint.
        hint->OffHint();
        // With every piece crossed off or away, nothing is chosen and the Hint stays ready.
        hint->ThisEntityNullPublic(EntityRef(&free->entity()));
        hint->Help();
        EXPECT_TRUE(hint->check);
        EXPECT_FALSE(hint->seq.active());
        // Both rules share one scene, so the second pass needs the names and the Hint gone. The
        // finger stays because the fixture holds a plain pointer to it. The loop walks a copy of
        // the child list, so it does not depend on what destroy does to the original.
        scene.destroy(&hint->entity());
        for (Entity* e : std::vector<Entity*>(canvas->children())) {
            if (e != &finger->entity()) scene.destroy(e);
        }
        frames(1);
    }
}

// Distances are compared in one common frame: T1 to T3 all lie at (0, 50) + (0, -50) = (0, 0).
// Away is 15.5 units off, just past the limit of 15, and so is the first piece to hint.
TEST_F(DragHintTest, ByPositionHintsTheFirstPieceAwayFromItsTargetAndStopsWhenAllArePlaced) {
    // Targets sit on a Board at (0, 50), so a target at (0, -50) lies at (0, 0) in the frame the
    // hint animates in. The first piece lies in a Tray at (100, 0): with its parent's position it
    // is exactly 15 units from its target, which counts as placed.
    Entity* board = &element("Board", {0, 50})->entity();
    Entity* tray = &element("Tray", {100, 0})->entity();
    UiRect* placed = element("Placed", {-100, 15}, tray);
    UiRect* away = element("Away", {0, 15.5f});
    UiRect* far = element("Far", {500, 0});
    Hint* hint = addHint(Rule::ByPosition, true, [&](Hint& h) {
        h.help = {record(placed, element("T1", {0, -50}, board)),
                  record(away, element("T2", {0, -50}, board)),
                  record(far, element("T3", {0, -50}, board))};
        // Adds the Tray's position: (100, 0) + (-100, 15) = (0, 15). Without it the piece would
        // count as about 101 units away and be hinted first.
        h.help[0].parentPos = true;
        h.help[1].startDistance = {10, -20};
    });
    hint->Help();
    // Away's position plus its startDistance: (0, 15.5) + (10, -20) = (10, -4.5).
    expectAt(finger, {10, -4.5f});  // the second piece, in the same attempt
    hint->OffHint();
    ASSERT_TRUE(hint->check);

    // Every piece placed: the attempt chooses nothing and leaves the Hint busy for good.
    away->setAnchoredPosition({3, 4});
    // Exactly 15 units from the target again, this time along x; Away is now at (3, 4), 5 units
    // off.
    far->setAnchoredPosition({-15, 0});
    hint->Help();
    EXPECT_FALSE(hint->check);
    EXPECT_FALSE(hint->seq.active());
    // With these at half a second, the run to 10 s leaves ample time for further attempts, and
    // Away is unplaced again. A finger that still stays hidden shows that the busy flag holds them
    // back.
    hint->time = 0.5f;
    hint->fixtimer = 0.5f;
    away->setAnchoredPosition({300, 300});  // taken away again: too late
    runUntil(10);
    EXPECT_FALSE(hint->check);
    EXPECT_EQ(alphaOf(finger), 0);
}

// Each chosen movement adds its 1 s duration between two fades of 0.5 s: one movement ends at 2 s,
// both at 3 s and none at 1 s.
TEST_F(DragHintTest, TheFingerFadesInSlidesOrHopsToTheEndPointAndFadesOut) {
    struct Case {
        bool slide, hop;
        double end;  // seconds until the Hint is ready again
    };
    for (const Case c :
         {Case{true, false, 2}, Case{false, true, 2}, Case{true, true, 3}, Case{false, false, 1}}) {
        SCOPED_TRACE(testing::Message() << "slide " << c.slide << " hop " << c.hop);
        UiRect* piece = element("Piece", {-400, 0});
        Hint* hint = addHint(Rule::ByNull, true, [&](Hint& h) {
            h.help = {record(piece, element("Target", {400, 100}))};
            h.help[0].startDistance = {0, -50};
            h.help[0].endDistance = {20, 0};
            h.help[0].Default = c.slide;
            h.help[0].Jump = c.hop;
            h.help[0].power = 200;
        });
        // The scene clock runs on from case to case, so times are measured from the start of each
        // hint.
        const double t0 = scene.time().time;
        hint->Help();
        expectAt(finger, {-400, -50});
        runUntil(t0 + 0.5);
        EXPECT_FLOAT_EQ(alphaOf(finger), 1);
        if (c.hop) {
            // A lone hop runs from 0.5 to 1.5 s; after a slide it runs from 1.5 to 2.5 s. The end
            // point is at y = 100, so a height above 150 can come only from the hop's arc.
            runUntil(t0 + (c.slide ? 2 : 1));  // halfway through the hop
            EXPECT_GT(finger->anchoredPosition().y, 150);
        }
        // One step before the end the Hint must still be busy, which pins the length from below as
        // well as above.
        runUntil(t0 + c.end - 0.25);
        EXPECT_FALSE(hint->check);
        runUntil(t0 + c.end);
        EXPECT_TRUE(hint->check);
        EXPECT_EQ(alphaOf(finger), 0);
        // The finger stays where it stopped: at the target plus endDistance, (400, 100) + (20, 0),
        // or at its start point when it neither slid nor hopped.
        expectAt(finger, c.slide || c.hop ? Vec2{420, 100} : Vec2{-400, -50});
        scene.destroy(&hint->entity());
        scene.destroy(&piece->entity());
        frames(1);
    }
}

// The copy is made from a piece with a trigger, pointer input and a script, so that anything
// carried over by mistake would show up in the component count, the area count or the log.
TEST_F(DragHintTest, TheCopyOfThePieceKeepsOnlyItsPictureAndGoesAfterItsLinger) {
    struct Case {
        Rule rule;
        bool receivesPointer;
        double gone;  // duration 1.125 + 0.3 or + 0.5, rounded up to a step
    };
    // By null, the copy still receives the pointer and goes after 1.425 s; by position, it ignores
    // the pointer and lingers until 1.625 s.
    for (const Case c : {Case{Rule::ByNull, true, 1.5}, Case{Rule::ByPosition, false, 1.75}}) {
        SCOPED_TRACE(c.rule == Rule::ByNull ? "by null" : "by position");
        UiRect* piece = element("Piece", {-400, 0});
        Entity* p = &piece->entity();
        scene.addComponent<BoxTrigger>(*p);
        scene.addComponent<PointerInput>(*p);
        addProbe(p, "piece");
        addProbe(scene.createEntity("Shine", p), "shine");
        Hint* hint = addHint(c.rule, false, [&](Hint& h) {
            h.duration = 1.125f;
            h.clr = {255, 128, 0, 200};
            h.help = {record(piece, element("Target", {400, 0}))};
        });
        const size_t areas = world->areaCount();
        // Empties the log of the lines from the piece's own start, so the next take shows just
        // what the copy caused.
        take();
        const double t0 = scene.time().time;

        hint->Help();
        // The copy is found as the last child of the piece's parent, under the same name.
        ASSERT_EQ(p->parent()->children().back()->name(), "Piece");
        Entity* copy = p->parent()->children().back();
        ASSERT_NE(copy, p);
        EXPECT_EQ(copy->components().size(), 2u);
        EXPECT_NE(copy->get<UiRect>(), nullptr);
        const Image* image = copy->get<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color, (Color32{255, 128, 0, 200}.toColor()));
        EXPECT_EQ(image->raycastTarget, c.receivesPointer);
        EXPECT_EQ(take(), (Lines{"shine:awake", "shine:enable"}));  // the child keeps its Script
        EXPECT_EQ(world->areaCount(), areas);
        expectAt(copy->get<UiRect>(), {-400, 0});

        // The copy is destroyed during the run, so it is followed through a reference that turns
        // null instead of a plain pointer.
        const EntityRef copyRef(copy);
        runUntil(t0 + 1.125);
        expectAt(copyRef->get<UiRect>(), {400, 0});
        runUntil(t0 + 1.5);
        EXPECT_TRUE(hint->check);  // slide and 0.3 s of fading
        // By position, the Hint is ready while the copy still exists, so readiness does not mean
        // that the copy has gone.
        EXPECT_EQ(copyRef.get() != nullptr, c.gone > 1.5);
        runUntil(t0 + c.gone);
        EXPECT_EQ(copyRef.get(), nullptr);
        EXPECT_EQ(piece->entity().get<Image>()->color, (Color{1, 1, 1, 1}));  // the piece as it was
        scene.destroy(&hint->entity());
        scene.destroy(p);
        frames(1);
    }
}

// Finishing early must leave the same end state as a full run: the picture at the target,
// invisible, and the Hint ready.
TEST_F(DragHintTest, OffHintFinishesAtOnceAndTheNextAttemptCanStart) {
    for (bool useFinger : {true, false}) {
        SCOPED_TRACE(useFinger ? "finger" : "copy");
        UiRect* piece = element("Piece", {-400, 0});
        Hint* hint = addHint(Rule::ByNull, useFinger, [&](Hint& h) {
            h.duration = 2;
            h.clr = {255, 255, 255, 255};
            h.help = {record(piece, element("Target", {400, 0}))};
        });
        hint->OffHint();  // nothing has run yet
        EXPECT_TRUE(hint->check);
        hint->Help();
        // Past the finger's 0.5 s fade in and well within the 2 s slide, so either picture is
        // visible and on its way.
        runUntil(scene.time().time + 0.75);
        Entity* shown = useFinger ? &finger->entity() : piece->entity().parent()->children().back();
        ASSERT_GT(alphaOf(shown), 0);
        hint->OffHint();
        EXPECT_TRUE(hint->check);
        EXPECT_EQ(alphaOf(shown), 0);
        expectAt(shown->get<UiRect>(), {400, 0});
        EXPECT_FALSE(hint->seq.active());
        hint->OffHint();  // already finished
        hint->Help();
        EXPECT_FALSE(hint->check);
        scene.destroy(&hint->entity());
        scene.destroy(&piece->entity());
        // As long as a whole finger hint, 0.5 + 2 + 0.5 s, so that nothing left of the one just
        // started reaches into the next pass.
        runUntil(scene.time().time + 3);
    }
}

// Losing the finger and the piece mid-slide must not shorten the hint: the Hint becomes ready at 3
// s, just as if both were there.
TEST_F(DragHintTest, TargetsGoneOnTheWayEndTheHintQuietlyAndOnTime) {
    UiRect* piece = element("Piece", {-400, 0});
    Hint* hint = addHint(Rule::ByNull, true, [&](Hint& h) {
        h.duration = 2;
        h.help = {record(piece, element("Target", {400, 0}))};
    });
    const double t0 = scene.time().time;
    hint->Help();
    runUntil(t0 + 1);
    scene.destroy(&finger->entity());
    scene.destroy(&piece->entity());
    runUntil(t0 + 2.75);
    EXPECT_FALSE(hint->check);
    runUntil(t0 + 3);
    EXPECT_TRUE(hint->check);
    hint->Help();  // its piece is gone: nothing to show
    EXPECT_TRUE(hint->check);

    // A Hint removed mid-hint: its sequence's end finds nobody to tell.
    UiRect* other = element("Other", {-400, 0});
    hint->help = {record(other, element("Target2", {400, 0}))};
    hint->Help();
    // Tells whether the Hint is gone without keeping a plain pointer to it.
    const Ref<Hint> gone(hint);
    scene.destroy(&hint->entity());
    // The second hint began at 3 s and would end at 6 s, so this runs past the moment its end is
    // reported.
    runUntil(t0 + 7);
    EXPECT_EQ(gone.get(), nullptr);
}

using TapHintTest = HintTest;

// Works in the panel's own coordinates: strokes go between the button's position plus
// startDistance, (50, 50) + (0, -60) = (50, -10), and that point plus indent, (70, 10).
TEST_F(TapHintTest, TheFingerMovesToTheElementsParentAndTapsTwice) {
    Entity* panel = &element("Panel", {300, -200})->entity();
    UiRect* button = element("Button", {50, 50}, panel);
    UiRect* tapper = fingerElement("Tapper");
    tapper->setAnchoredPosition({-500, 0});
    Hint* hint = addScript<Hint>("Hint", [&](Hint& h) {
        h.time = 1000;
        h.duration = 2;
        h.usePointer = true;
        h.checkByNull = true;
        h.fingerPointer = Ref<UiRect>(tapper);
        HelpPointer crossed, live;
        live.obj = Ref<UiRect>(button);
        live.startDistance = {0, -60};
        live.indent = {20, 20};
        // The first record has no element, as after crossing off, so the second must be chosen.
        h.helpPointer = {crossed, live};
    });
    hint->HelpPointer();
    EXPECT_FALSE(hint->check);
    EXPECT_EQ(tapper->entity().parent(), panel);
    expectAt(tapper, {50, -10});
    // Fade in 0.5 s, then four strokes of 0.5 s, then fade out 0.5 s.
    const std::vector<std::pair<double, Vec2>> path = {
        {1.0, {70, 10}}, {1.5, {50, -10}}, {2.0, {70, 10}}, {2.5, {50, -10}}};
    // No frame has run before HelpPointer, so the scene clock and the hint both start at 0 and
    // these times need no offset.
    for (const auto& [at, where] : path) {
        runUntil(at);
        SCOPED_TRACE(at);
        expectAt(tapper, where);
        EXPECT_FLOAT_EQ(alphaOf(tapper), 1);
    }
    runUntil(2.75);
    EXPECT_FALSE(hint->check);
    runUntil(3);
    EXPECT_TRUE(hint->check);
    EXPECT_EQ(alphaOf(tapper), 0);
}

// Here the countdown of 1 s makes the attempt itself. The record is usable, so the missing flag
// alone keeps the finger hidden.
TEST_F(TapHintTest, WithoutCheckByNullNothingShowsAndTheHintStaysBusy) {
    UiRect* tapper = fingerElement("Tapper");
    Hint* hint = addScript<Hint>("Hint", [&](Hint& h) {
        h.time = 1;
        h.duration = 2;
        h.usePointer = true;
        h.fingerPointer = Ref<UiRect>(tapper);
        HelpPointer live;
        live.obj = Ref<UiRect>(element("Button", {50, 50}));
        h.helpPointer = {live};
    });
    runUntil(10);
    EXPECT_FALSE(hint->check);
    EXPECT_FALSE(hint->seq.active());
    EXPECT_EQ(alphaOf(tapper), 0);
}

}  // namespace
}  // namespace pimpo::test
