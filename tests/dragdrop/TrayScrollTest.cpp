// Item trays: the checklist tray's tick-and-scroll, the tray that follows a target's height, and
// the arrow and picture operations.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dragdrop/CheckScrollBar.h"
#include "dragdrop/DragTriggerScrollBar.h"
#include "dragdrop/ScrollBarAnimated.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// Runs the tray components frame by frame in a test scene and checks where elements stand, which
// marks show and which pictures are set. TrayTest builds bare elements and a row of items; the
// fixtures derived from it attach a component, and each test calls its operation, lets time pass
// with frames(n) and reads the scene back. A frame is 0.25 s, so the frame counts are as much a
// part of the expectations as the numbers. Fixtures keep raw pointers into the scene, which go
// stale once a test destroys the entity behind them.
class TrayTest : public SceneTest {
protected:
    TrayTest() { tweens(scene); }

    // An element without a parent, so its anchored position is its local position.
    UiRect* element(const std::string& name, Vec2 at = {}, Entity* parent = nullptr) {
        Entity* e = scene.createEntity(name, parent);
        auto* rect = scene.addComponent<UiRect>(*e);
        rect->setAnchoredPosition(at);
        return rect;
    }

    // Tray content at x = 0 with `n` items 100 units apart, each with a hidden check mark.
    Entity* checklist(int n) {
        Entity* content = &element("Content")->entity();
        for (int i = 0; i < n; ++i) {
            Entity* item =
                &element("Item" + std::to_string(i), {100.0f * float(i), 0}, content)->entity();
            // The mark is its item's only child, so ticked() can find it as child 0.
            scene.createEntity("Mark", item)->setActive(false);
        }
        return content;
    }

    // The entity must carry a UiRect, because the result of get is used unchecked; element()
    // attaches one.
    static float xOf(const Entity* e) { return e->get<UiRect>()->anchoredPosition().x; }
    static bool ticked(const Entity* content, int item) {
        return content->child(item)->child(0)->activeSelf();
    }
    // Reads the whole row, so a comparison catches a tick on the wrong item as well as a missing
    // one.
    std::vector<bool> ticks(const Entity* content) const {
        std::vector<bool> out;
        for (int i = 0; i < content->childCount(); ++i) out.push_back(ticked(content, i));
        return out;
    }
};

// whichObjPos 3 (1-based): items 0..2 tick in place, later ones scroll to item 2's place.
class TrayCheckTest : public TrayTest {
protected:
    TrayCheckTest() {
        content = checklist(6);
        bar = scene.addComponent<CheckScrollBar>(*scene.createEntity("Tray"));
        bar->objects = EntityRef(content);
        bar->whichObjPos = 3;
        // Two frames long, so one frame lands in mid-scroll and the next on the arrival.
        bar->durationObj = 0.5f;
        // The fields above must be set before this frame: starting the bar turns the 1-based
        // whichObjPos 3 into index 2, the item at x = 200.
        frames(1);  // started
    }
    Entity* content = nullptr;
    CheckScrollBar* bar = nullptr;
};

TEST_F(TrayCheckTest, ItemsUpToTheReferenceTickInPlace) {
    EXPECT_EQ(bar->whichObjPos, 2);
    // 7 and 9 are marker values: finding them unchanged at the end shows that an in-place tick
    // computes no distance at all.
    bar->distance = 7;  // left from an earlier scroll
    bar->objectsDistance = 9;
    for (int i : {0, 1, 2}) bar->ScrollBarMove(i);
    EXPECT_EQ(ticks(content), (std::vector<bool>{true, true, true, false, false, false}));
    // Four frames are 1 s. A 200-unit scroll started here would still be away from 0 then, as the
    // next test shows, so this would notice one.
    frames(4);
    EXPECT_EQ(xOf(content), 0);
    EXPECT_EQ(bar->distance, 7);
    EXPECT_EQ(bar->objectsDistance, 9);
}

TEST_F(TrayCheckTest, ALaterItemScrollsInTicksStaysAndReturns) {
    bar->ScrollBarMove(4);
    EXPECT_EQ(bar->distance, 200);  // item 4 at 400, item 2 at 200
    // Negative because the content moves left to bring item 4 to item 2's place.
    EXPECT_EQ(bar->objectsDistance, -200);
    frames(1);  // 0.25 s
    // Only bounds are checked in mid-scroll, so the test does not depend on the easing curve.
    EXPECT_LT(xOf(content), 0);
    EXPECT_GT(xOf(content), -200);
    EXPECT_FALSE(ticked(content, 4));
    frames(1);  // 0.5 s: arrived
    EXPECT_FLOAT_EQ(xOf(content), -200);
    EXPECT_TRUE(ticked(content, 4));
    frames(1);  // 0.75 s: still in view
    EXPECT_FLOAT_EQ(xOf(content), -200);
    frames(1);  // 1.0 s: on the way back (0.9 .. 1.1)
    EXPECT_GT(xOf(content), -200);
    EXPECT_LT(xOf(content), 0);
    // The return begins 0.4 s after the arrival at 0.5 s and lasts 0.2 s, so this frame, at 1.25
    // s, is past its end at 1.1 s.
    frames(1);
    EXPECT_FLOAT_EQ(xOf(content), 0);
    EXPECT_EQ(ticks(content), (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(TrayCheckTest, QuickPlacementsEachGetTheirTick) {
    bar->ScrollBarMove(4);
    frames(1);
    bar->ScrollBarMove(5);
    // ind already names item 5 while item 4's scroll is still running, so the tick on arrival
    // cannot be taken from ind.
    EXPECT_EQ(bar->ind, 5);
    frames(1);  // the first scroll arrives: its own item is ticked, not the later one
    EXPECT_TRUE(ticked(content, 4));
    EXPECT_FALSE(ticked(content, 5));
    bar->ScrollBarMove(1);  // in place, during the second scroll
    EXPECT_TRUE(ticked(content, 1));
    // The second scroll was asked for at 0.25 s and lasts 0.5 s, so it arrives in this frame, at
    // 0.75 s.
    frames(1);
    EXPECT_TRUE(ticked(content, 5));
    // Runs on to 1.75 s. On the same timetable as a single scroll, the second return ends at 0.25
    // + 1.1 = 1.35 s.
    frames(4);
    EXPECT_FLOAT_EQ(xOf(content), 0);  // every return goes to the start
    EXPECT_EQ(ticks(content), (std::vector<bool>{false, true, false, false, true, true}));
}

TEST_F(TrayCheckTest, ActiveCheckMarkTicksTheItemLastAskedFor) {
    bar->ScrollBarMove(5);
    bar->ActiveCheckMark();  // a scene binding, before the scroll ends
    EXPECT_TRUE(ticked(content, 5));
    // An index past the last item has to be ignored: the ticks below are the same as before the
    // call.
    bar->ind = 42;  // no such item
    bar->ActiveCheckMark();
    EXPECT_EQ(ticks(content), (std::vector<bool>{false, false, false, false, false, true}));
}

TEST_F(TrayCheckTest, TheContentRemovedMidScrollEndsQuietly) {
    bar->ScrollBarMove(4);
    frames(1);
    scene.destroy(content);
    // Long enough to cover the arrival, the tick and the return that were still due on the removed
    // content.
    frames(6);
    bar->ScrollBarMove(5);
    bar->ActiveCheckMark();
    // The call still records the item asked for, although there is nothing left to scroll or tick.
    EXPECT_EQ(bar->ind, 5);
}

TEST_F(TrayTest, WithoutAReferenceItemTheTickStillShows) {
    Entity* content = checklist(3);
    auto* bar = scene.addComponent<CheckScrollBar>(*scene.createEntity("Tray"));
    bar->objects = EntityRef(content);  // whichObjPos left at 0: no item to scroll to
    frames(1);
    // With nothing to scroll, the tick shows within the call itself, before another frame runs.
    bar->ScrollBarMove(1);
    EXPECT_TRUE(ticked(content, 1));
    frames(2);
    EXPECT_EQ(xOf(content), 0);
}

// Speed is in units per second, so a tray that never reaches its target moves speed * frames *
// 0.25: 100 * 4 * 0.25 = 100.
struct FollowCase {
    const char* name;
    float speed, from, to;
    int frames;  // of 0.25 s
    float expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures.
void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class TrayFollowTest : public TrayTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(TrayFollowTest, MovesAtMostSpeedAndStopsOnTheTarget) {
    const FollowCase& c = GetParam();
    UiRect* tray = element("Tray", {30, c.from});
    auto* follow = scene.addComponent<ScrollBarAnimated>(tray->entity());
    follow->speed = c.speed;
    // The target's x is far from the tray's 30, so the x check below fails if more than the height
    // is followed.
    follow->target = Ref<UiRect>(element("Target", {-500, c.to}));
    // At speed 100 a frame moves 25 units: nine frames reach 225, and the tenth is cut short at
    // 230.3 instead of going on to 250. That last step must land exactly, as the check below uses
    // plain equality.
    frames(c.frames);
    EXPECT_EQ(tray->anchoredPosition().x, 30);
    EXPECT_EQ(tray->anchoredPosition().y, c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TrayFollowTest, ::testing::Values(
    //         name, speed, from, to, frames, expected y
    FollowCase{"SpeedZeroNeverMoves", 0, 0, 500, 8, 0},
    FollowCase{"ClimbsAtSpeed", 100, 0, 230, 4, 100},
    FollowCase{"StopsExactlyOnTheTarget", 100, 0, 230.3f, 10, 230.3f},
    FollowCase{"StaysOnTheTarget", 100, 0, 230.3f, 20, 230.3f},
    FollowCase{"GoesDownToo", 40, 0, -35, 4, -35},
    FollowCase{"NegativeSpeedNeverMoves", -100, 0, 500, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(TrayTest, AFollowingTrayWhoseTargetIsGoneStaysPut) {
    UiRect* tray = element("Tray", {0, 10});
    auto* follow = scene.addComponent<ScrollBarAnimated>(tray->entity());
    follow->speed = 100;
    UiRect* target = element("Target", {0, 500});
    follow->target = Ref<UiRect>(target);
    frames(1);
    // One frame at 100 per second: 10 + 25 = 35.
    EXPECT_EQ(tray->anchoredPosition().y, 35);
    scene.destroy(&target->entity());
    frames(1);  // removed at the end of this frame
    // Taken from the tray rather than written as a number, since the tray may still take a step in
    // the frame that removes the target.
    const float stopped = tray->anchoredPosition().y;
    frames(3);
    EXPECT_EQ(tray->anchoredPosition().y, stopped);
}

class TrayArrowTest : public TrayTest {
protected:
    TrayArrowTest() {
        Entity* tray = &element("Tray")->entity();
        content = element("Content", {20, 100}, tray);
        element("Other", {0, 0}, tray);
        ops = scene.addComponent<DragTriggerScrollBar>(*scene.createEntity("Ops"));
        // sliding names the tray, yet it is the tray's first child, Content, that the tests see
        // move.
        ops->sliding = EntityRef(tray);
    }
    UiRect* content = nullptr;
    DragTriggerScrollBar* ops = nullptr;
};

TEST_F(TrayArrowTest, UpThenDownReturnsToWhereItWas) {
    ops->arrow(50);
    frames(1);  // 0.25 of 0.3 s
    EXPECT_GT(content->anchoredPosition().y, 100);
    EXPECT_LT(content->anchoredPosition().y, 150);
    frames(1);
    EXPECT_EQ(content->anchoredPosition(), (Vec2{20, 150}));
    ops->arrow(-50);
    // Two frames are 0.5 s, past the 0.3 s a move takes.
    frames(2);
    EXPECT_EQ(content->anchoredPosition(), (Vec2{20, 100}));
}

TEST_F(TrayArrowTest, APressDuringAMoveGoesOnFromWhereTheContentIs) {
    ops->arrow(50);
    frames(1);
    const float mid = content->anchoredPosition().y;
    ops->arrow(50);
    frames(4);
    // The second press replaces the first move instead of adding to its goal: from a mid of 140,
    // say, the content ends at 190, not 200.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, mid + 50);
    EXPECT_LT(content->anchoredPosition().y, 200);
}

class TrayPictureTest : public TrayTest {
protected:
    TrayPictureTest() {
        ops = scene.addComponent<DragTriggerScrollBar>(*scene.createEntity("Ops"));
        for (const char* name : {"A", "B", "C"}) {
            Entity* e = scene.createEntity(name);
            images.push_back(scene.addComponent<Image>(*e));
            images.back()->sprite = "sprites/old.png";
        }
        // The images must exist by now, because record() looks them up by position. Image B is
        // listed in both records numbered 1, which makes the order of application visible.
        ops->change = {record(1, "sprites/one.png", {0, 1}), record(2, "sprites/two.png", {1}),
                       record(1, "sprites/uno.png", {1, 2})};
    }
    changesprite record(int index, const char* sprite, std::vector<int> targets) {
        changesprite r;
        r.index = index;
        r.spt = sprite;
        r.playImagesAnimation = true;  // no clip player on the images: only the pictures change
        for (int i : targets) r.img.push_back(Ref<Image>(images[size_t(i)]));
        return r;
    }
    // Reads through every pointer, so it must not be called once a test has set one to null.
    std::vector<std::string> sprites() const {
        std::vector<std::string> out;
        for (const Image* i : images) out.push_back(i->sprite);
        return out;
    }
    DragTriggerScrollBar* ops = nullptr;
    std::vector<Image*> images;
};

TEST_F(TrayPictureTest, EveryRecordOfTheNumberAppliesInListOrder) {
    ops->ChangeSprite(7);
    EXPECT_EQ(sprites(),
              (std::vector<std::string>{"sprites/old.png", "sprites/old.png", "sprites/old.png"}));
    // The first record sets A and B to one.png, then the third sets B and C to uno.png, so B ends
    // with the later picture. Record 2 is passed over.
    ops->ChangeSprite(1);
    EXPECT_EQ(sprites(),
              (std::vector<std::string>{"sprites/one.png", "sprites/uno.png", "sprites/uno.png"}));
}

TEST_F(TrayPictureTest, AGoneImageIsSkipped) {
    scene.destroy(&images[1]->entity());
    frames(1);
    images[1] = nullptr;
    // B is listed in both matching records, and the other image of each must still change.
    ops->ChangeSprite(1);
    EXPECT_EQ(images[0]->sprite, "sprites/one.png");
    EXPECT_EQ(images[2]->sprite, "sprites/uno.png");
    ops->onlyImg = Ref<Image>(images[0]);
    ops->playImagAnimation = true;
    ops->ChangeOnlyImgSprite("sprites/only.png");
    EXPECT_EQ(images[0]->sprite, "sprites/only.png");
    scene.destroy(&images[0]->entity());
    frames(1);
    ops->ChangeOnlyImgSprite("sprites/late.png");  // gone: nothing
}

TEST_F(TrayTest, ActiveShowsEveryListedEntityAndSkipsGoneOnes) {
    auto* ops = scene.addComponent<DragTriggerScrollBar>(*scene.createEntity("Ops"));
    Entity* a = scene.createEntity("A");
    Entity* b = scene.createEntity("B");
    Entity* c = scene.createEntity("C");
    for (Entity* e : {a, b, c}) e->setActive(false);
    ops->activeObjects = {EntityRef(a), EntityRef(b), EntityRef(c)};
    scene.destroy(b);
    // The removal takes effect at the end of a frame, so without this one b would still be there.
    // It sits mid-list, so c is reached only by going past it.
    frames(1);
    ops->Active();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(c->activeSelf());
}

}  // namespace
}  // namespace pimpo::test
