// HintArrow on a Scene built in code: which records a call shows, pointers of their own or a
// shared one, and finishing them all at once.
#include <gtest/gtest.h>

#include "tests/hints/HintFixture.h"

namespace pimpo::test {
namespace {

class HintArrowTest : public HintTest {
protected:
    // The two elements mirror each other in x, so the sign of the finger's x tells which record it
    // is showing.
    HintArrowTest() {
        button = element("Button", {200, 100});
        other = element("Other", {-200, 100});
    }
    // The finger starts at the object's position plus startDistance: for the button, (200, 100) +
    // (0, -80) = (200, 20), the place the tests expect. Passing ownFinger also sets anotherFinger;
    // without it the record uses the shared finger.
    static HelpArrow arrow(const char* key, UiRect* obj, UiRect* ownFinger = nullptr) {
        HelpArrow a;
        a.index = key;
        a.obj = Ref<UiRect>(obj);
        a.startDistance = {0, -80};
        a.indent = {0, 30};
        a.anotherFinger = ownFinger != nullptr;
        a.finger = Ref<UiRect>(ownFinger);
        return a;
    }
    HintArrow* addArrows(std::vector<HelpArrow> records) {
        return addScript<HintArrow>("Arrows", [&](HintArrow& h) {
            h.finger = Ref<UiRect>(finger);
            h.duration = 2;
            h.help = std::move(records);
        });
    }
    // Made by its initialiser, before the constructor body creates the button and the other
    // element.
    UiRect* finger = fingerElement();
    UiRect* button = nullptr;
    UiRect* other = nullptr;
};

TEST_F(HintArrowTest, OnlyActiveRecordsWithTheExactKeyShowAndNothingStartsWhileOneRuns) {
    UiRect* hidden = element("Hidden", {0, 0});
    hidden->entity().setActive(false);
    // Both "plate" records are unusable, one with an inactive object and one with none, while
    // "Plate" differs only in case. So "plate" must show nothing, just like the unknown and empty
    // keys.
    HintArrow* arrows = addArrows({arrow("plate", hidden), arrow("cup", other),
                                   arrow("Plate", button), arrow("plate", nullptr)});
    for (const char* key : {"bowl", "plate", ""}) {
        arrows->CallArrow(key);
        // `check` is true while idle and false while a hint runs.
        EXPECT_TRUE(arrows->check) << key;
        EXPECT_FALSE(arrows->seq.active()) << key;
    }
    arrows->CallArrow("Plate");
    EXPECT_FALSE(arrows->check);
    expectAt(finger, {200, 20});
    runUntil(1);
    arrows->CallArrow("cup");  // busy: even another key waits
    // Just short of the 2.6 s the hint lasts, so the first hint must still be running, with the
    // finger at the button's x.
    runUntil(2.5);
    EXPECT_FALSE(arrows->check);
    EXPECT_EQ(finger->anchoredPosition().x, 200);
    runUntil(2.75);  // 0.3 + 4 x 0.5 + 0.3 = 2.6 s
    EXPECT_TRUE(arrows->check);
    EXPECT_EQ(alphaOf(finger), 0);
    // The call made while busy was dropped, not queued: the finger was hidden at the end, and
    // "cup" shows only when asked for again.
    arrows->CallArrow("cup");
    expectAt(finger, {-200, 20});
}

TEST_F(HintArrowTest, RecordsWithTheirOwnFingerShowTogetherAndOffArrowFinishesBoth) {
    UiRect* left = fingerElement("LeftFinger");
    UiRect* right = fingerElement("RightFinger");
    HintArrow* arrows = addArrows({arrow("both", other, left), arrow("both", button, right)});
    arrows->OffArrow();  // nothing ran yet
    arrows->CallArrow("both");
    // The fade takes 0.3 s and a stroke 0.5 s, so 0.75 falls near the end of the first stroke,
    // with the finger above its start at y = 20.
    runUntil(0.75);  // faded in, on the first stroke
    EXPECT_FLOAT_EQ(alphaOf(left), 1);
    EXPECT_FLOAT_EQ(alphaOf(right), 1);
    EXPECT_GT(left->anchoredPosition().y, 20);
    EXPECT_GT(right->anchoredPosition().y, 20);
    EXPECT_EQ(alphaOf(finger), 0);  // the shared finger stays out of it
    ASSERT_TRUE(arrows->help[0].seq.active() && arrows->help[1].seq.active());
    EXPECT_NE(arrows->help[0].seq, arrows->help[1].seq);

    arrows->OffArrow();
    EXPECT_TRUE(arrows->check);
    // No time passes between OffArrow and these checks, so hiding and the return to the start must
    // happen within the call.
    for (UiRect* f : {left, right}) EXPECT_EQ(alphaOf(f), 0);
    expectAt(left, {-200, 20});
    expectAt(right, {200, 20});
    EXPECT_FALSE(arrows->help[0].seq.active() || arrows->help[1].seq.active());
}

TEST_F(HintArrowTest, ASharedFingerFollowsTheLastRecordAndStaysOutAfterOffArrow) {
    // Both records place the same finger, so the later one wins: x is the button's 200, not -200.
    HintArrow* arrows = addArrows({arrow("both", other), arrow("both", button)});
    arrows->CallArrow("both");
    expectAt(finger, {200, 20});
    runUntil(0.75);
    EXPECT_FLOAT_EQ(alphaOf(finger), 1);
    EXPECT_EQ(finger->anchoredPosition().x, 200);
    arrows->OffArrow();
    EXPECT_TRUE(arrows->check);
    // Still inside the 2.6 s a hint lasts, so a sequence left running for either record would have
    // the finger visible here.
    runUntil(1.5);  // no earlier sequence brings it back
    EXPECT_EQ(alphaOf(finger), 0);
    expectAt(finger, {200, 20});
}

}  // namespace
}  // namespace pimpo::test
