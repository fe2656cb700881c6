// The draggable pieces driven by pointer events in a scene built in code: where distances and
// frames must be exact, and what happens when their targets go away under them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "dragdrop/CheckScrollBar.h"
#include "dragdrop/DragAndDropByDistance.h"
#include "dragdrop/DragAndDropCheckScrollBar.h"
#include "dragdrop/DragAndDropMain.h"
#include "dragdrop/DragFromScrollBar.h"
#include "dragdrop/Drag_And_Drop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/dragdrop/PiecesFixture.h"

namespace pimpo::test {
namespace {

// Each axis is checked on its own against eps, in canvas units, so a diagonal error can be up to
// about 1.4 times eps and still pass.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// The position is relative to the parent, so the same spot reads differently once a piece has been
// reparented. The entity must have a UiRect; element() gives it one.
Vec2 anchored(const Entity* e) {
    return e->get<UiRect>()->anchoredPosition();
}

// --- DragAndDropByDistance

TEST_F(PiecesTest, ByDistancePlacesOnlyWhenStrictlyCloserThanDistanceToSetup) {
    // Drop is called directly, with no drag before it, so each distance is exactly the one in the
    // table, free of rounding from the pixel to canvas conversion.
    struct Case {
        // Used only in entity names and failure traces, so spaces and commas are fine here, unlike
        // in the names of the parameterized cases further down.
        const char* name;
        float distanceToSetup;
        float distance;  // from the outline, along x
        bool placed;
    };
    // The comparison must be strict: 150 against 150 is a miss and 149.5 a hit. With
    // distanceToSetup 0 even a piece lying on its outline misses, since 0 is not less than 0.
    const Case cases[] = {
        {"exactly at the distance", 150, 150, false},
        {"just inside", 150, 149.5f, true},
        {"distance 0, on the outline", 0, 0, false},
        {"distance 0, next to it", 0, 1, false},
    };
    std::vector<DragAndDropByDistance*> pieces;
    for (const Case& c : cases) {
        // Each case gets its own board at the canvas centre, so the outline stays at (0, 300) in
        // canvas units, the piece's x is its distance, and the board's name shows whose outline
        // took the piece.
        Entity* board = element(std::string("Board ") + c.name);
        Entity* outline = element("Outline", board, {0, 300});
        Entity* piece = element(std::string("Piece ") + c.name, nullptr, {c.distance, 300});
        auto* p = scene.addComponent<DragAndDropByDistance>(*piece);
        draggable(piece, *p);
        p->shadow = Ref<UiRect>(outline->get<UiRect>());
        p->setParent = EntityRef(board);
        p->distanceToSetup = c.distanceToSetup;
        // No piece starts at this home, so a miss has to move the piece and cannot pass by leaving
        // it where it was.
        p->initialpos = {-500, -300};
        p->events = mark(1);
        pieces.push_back(p);
    }
    // One frame runs with all the pieces in the scene before Drop is called on them by hand.
    idle();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Entity& piece = pieces[i]->entity();
        // All the pieces share Mark 1 and marked() keeps its list from call to call, so only the
        // difference around this Drop belongs to this case.
        const size_t before = marked().size();
        pieces[i]->Drop();
        EXPECT_EQ(marked().size() - before, c.placed ? 1u : 0u);
        EXPECT_EQ(piece.parent()->name(), c.placed ? std::string("Board ") + c.name : "Canvas");
        EXPECT_EQ(piece.get<PointerInput>()->enabled(), !c.placed);
        if (!c.placed) expectNear(anchored(&piece), {-500, -300});  // home at once
    }
}

// Both outcomes are played in one scene: the hit runs its events and changes parent at the release
// while the flight goes on. The miss jumps home at once and only its rotation takes time.
TEST_F(PiecesTest, ByDistanceHitFliesOverDurationAndAMissGoesHomeTurningBack) {
    // The board sits unturned and unscaled at the canvas centre, so the piece's anchored position
    // keeps the same numbers when it moves from the canvas to the board.
    Entity* board = element("Board");
    Entity* outline = element("Outline", nullptr, {400, 0});
    outline->setLocalEuler({0, 0, 30});
    outline->setLocalScale({1.5f, 1.5f, 1});
    // Both pieces share the outline, the board and Mark 1. They differ in home and in whether they
    // turn while carried, which gives the miss a rotation to undo.
    auto piece = [&](const char* name, Vec2 home, bool turnWhileCarried) {
        Entity* e = element(name, nullptr, home);
        auto* p = scene.addComponent<DragAndDropByDistance>(*e);
        draggable(e, *p);
        scene.addComponent<Button>(*e);
        p->CanvasDrag = Ref<Canvas>(canvas);
        // With no indent the piece's centre follows the finger, so the pointer positions below can
        // be read as piece positions.
        p->indentY = 0;
        p->defaultInitialPos = true;
        p->shadow = Ref<UiRect>(outline->get<UiRect>());
        p->setParent = EntityRef(board);
        p->distanceToSetup = 50;
        p->duration = 1;
        p->rotateWhenDrag = turnWhileCarried;
        p->events = mark(1);
        return e;
    };
    // The homes are 300 units apart and the pieces 100 high, so each press can take only one of
    // them.
    Entity* hit = piece("Hit", {-400, 0}, false);
    Entity* miss = piece("Miss", {-400, -300}, true);

    // Ends 10 units short of the outline and 10 above it, about 14.1 away and well inside the
    // distance of 50.
    carry({-400, 0}, {390, 10});
    release();
    EXPECT_EQ(marked().size(), 1u);  // in the frame of the release
    EXPECT_EQ(hit->parent(), board);
    EXPECT_FALSE(hit->get<PointerInput>()->enabled());
    EXPECT_FALSE(hit->get<Button>()->enabled());
    idle(29);  // half of the flight
    // The release frame and the 29 after it make 0.5 s of a flight of 1 s. The bounds below ask
    // only for values strictly between start and end, so they do not depend on the easing curve.
    const Vec2 halfway = anchored(hit);
    EXPECT_GT(halfway.x, 390);
    EXPECT_LT(halfway.x, 400);
    EXPECT_GT(hit->localEuler().z, 0);
    EXPECT_LT(hit->localEuler().z, 30);
    EXPECT_GT(hit->localScale().x, 1);
    EXPECT_LT(hit->localScale().x, 1.5f);
    // Brings the total to 62 frames with the release, two more than the 60 of the flight, so the
    // end values must have been reached.
    idle(32);
    expectNear(anchored(hit), {400, 0});
    EXPECT_NEAR(hit->worldEuler().z, 30, 1e-3f);
    EXPECT_NEAR(hit->localScale().x, 1.5f, 1e-6f);

    // Let go at (200, -300), 200 across and 300 down from the outline, the piece is about 360 away
    // and misses by far.
    carry({-400, -300}, {200, -300});
    const float carriedTurn = miss->localEuler().z;
    EXPECT_GT(carriedTurn, 0);  // turning towards the outline while carried
    release();
    // Still the hit's single mark: the count runs over the whole test, so a miss that ran its
    // events would make it 2.
    EXPECT_EQ(marked().size(), 1u);
    expectNear(anchored(miss), {-400, -300});  // home at once
    EXPECT_GT(miss->localEuler().z, 0);        // but turning back over the duration
    // Five frames more than the duration of 1 s, so the turn back has ended.
    idle(65);
    EXPECT_NEAR(miss->localEuler().z, 0, 1e-3f);
    EXPECT_EQ(miss->parent(), canvasEntity);
    EXPECT_TRUE(miss->get<PointerInput>()->enabled());
}

// --- Tray pieces: Drag_And_Drop and DragFromScrollBar

struct TrayCase {
    // Also becomes the test name's suffix, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    // Adds the script under test to the piece and wires it to tray and outline. The returned
    // component is not used by the test, which looks only at the piece.
    std::function<Component*(PiecesTest&, Entity* piece, Entity* tray, Entity* outline)> make;
    // With 1 the piece has the outline's size after the first event. With 1/6 a width of 100 going
    // to 220 becomes 120, then about 136.7, closing a sixth of the remaining gap each time.
    float growth;  // of the remaining size difference per drag event at 60 frames per second
};
// GoogleTest finds this overload by argument type and prints the name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const TrayCase& c, std::ostream* os) {
    *os << c.name;
}

class TrayPiece : public PiecesTest, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(TrayPiece, GrowsTowardsTheOutlineWhileCarriedAndTakesBackItsTraySize) {
    Entity* tray = element("Tray", nullptr, {0, -400}, {600, 150});
    // Holds index 0, so the piece starts second and has to move to be found first after its
    // return.
    element("First", tray, {-200, 0});
    Entity* piece = element("Piece", tray, {0, 0}, {100, 100});
    Entity* outline = element("Outline", nullptr, {300, 300}, {220, 160});
    GetParam().make(*this, piece, tray, outline);
    idle();

    const float g = GetParam().growth;
    // A single move gives a single growth step. If beginDrag and drag both ran Drag in this frame,
    // the 1/6 case would already be at 136.7 wide instead of 120.
    carry({0, -400}, {0, -300}, 1);  // the drag begins: one event
    Vec2 expected = Vec2{100, 100} + (Vec2{220, 160} - Vec2{100, 100}) * g;
    expectNear(piece->get<UiRect>()->sizeDelta, expected);
    EXPECT_FLOAT_EQ(piece->get<Image>()->color.a, 1);
    moveTo({0, -200});
    // The step is taken from the size already reached, not from the tray size: for 1/6 the height
    // goes 100, 110, then about 118.3 on the way to 160.
    expected = expected + (Vec2{220, 160} - expected) * g;
    expectNear(piece->get<UiRect>()->sizeDelta, expected);

    release();
    EXPECT_EQ(piece->parent(), tray);
    EXPECT_EQ(piece->siblingIndex(), 0);
    // Compared without tolerance on purpose: the tray size has to be put back, since shrinking
    // step by step could leave a remainder.
    EXPECT_EQ(piece->get<UiRect>()->sizeDelta, (Vec2{100, 100}));  // exactly
    EXPECT_FLOAT_EQ(piece->get<Image>()->color.a, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, TrayPiece,
    ::testing::Values(
        TrayCase{"Drag_And_Drop",
                 [](PiecesTest& t, Entity* piece, Entity* tray, Entity* outline) -> Component* {
                     // The maker is a free lambda, so it reaches the fixture through t, which is
                     // why those members are public. This script is also given an Icon child,
                     // which the other tray script is not.
                     auto* p = t.scene.addComponent<Drag_And_Drop>(*piece);
                     t.draggable(piece, *p);
                     p->Canvas_Drag = Ref<Canvas>(t.canvas);
                     p->enableParent = true;
                     p->parentOnDrag = EntityRef(t.canvasEntity);
                     p->scroll = EntityRef(tray);
                     p->shadow = Ref<UiRect>(outline->get<UiRect>());
                     p->obj = EntityRef(t.element("Icon", piece));
                     return p;
                 },
                 1},
        TrayCase{"DragFromScrollBar",
                 [](PiecesTest& t, Entity* piece, Entity* tray, Entity* outline) -> Component* {
                     auto* p = t.scene.addComponent<DragFromScrollBar>(*piece);
                     t.draggable(piece, *p);
                     p->Canvas_Drag = Ref<Canvas>(t.canvas);
                     p->enableParent = true;
                     p->parentOnDrag = EntityRef(t.canvasEntity);
                     p->scroll = EntityRef(tray);
                     p->shadow = Ref<UiRect>(outline->get<UiRect>());
                     return p;
                 },
                 1.0f / 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The place is taken again on each drag event, not just when the piece first joins the layer, so
// changes among the other children while it is carried do not shift it for long.
TEST_F(PiecesTest, CarriedTrayPieceTakesItsSiblingPlaceAfterEveryReparenting) {
    Entity* layer = element("Layer");
    for (const char* name : {"A", "B", "C"}) element(name, layer, {0, 400});
    Entity* tray = element("Tray", nullptr, {0, -400}, {600, 150});
    Entity* piece = element("Piece", tray);
    auto* p = scene.addComponent<Drag_And_Drop>(*piece);
    draggable(piece, *p);
    p->Canvas_Drag = Ref<Canvas>(canvas);
    p->enableParent = true;
    p->parentOnDrag = EntityRef(layer);
    p->useSiblings = true;
    p->siblingIndex = 1;
    p->scroll = EntityRef(tray);
    p->shadow = Ref<UiRect>(element("Outline", nullptr, {300, 300})->get<UiRect>());
    p->obj = EntityRef(element("Icon", piece));
    idle();
    carry({0, -400}, {0, -300}, 1);
    // The layer now holds A, Piece, B, C.
    EXPECT_EQ(piece->parent(), layer);
    EXPECT_EQ(piece->siblingIndex(), 1);
    EXPECT_FALSE(piece->findChild("Icon")->activeSelf());
    // Child 2 is B. Moving it first gives B, A, Piece, C and pushes the piece to index 2, so the
    // next drag event has to bring it back to 1.
    layer->child(2)->setAsFirstSibling();
    moveTo({0, -200});
    EXPECT_EQ(piece->siblingIndex(), 1);
}

// --- Acceptance happens once

struct OnceCase {
    const char* name;
    // Makes the piece accept contacts with areas tagged "plate", landing on `outline`, running
    // `events` when accepted.
    std::function<void(PiecesTest&, Entity* piece, Entity* outline, EventList events)> make;
};
void PrintTo(const OnceCase& c, std::ostream* os) {
    *os << c.name;
}

class AcceptedOnce : public PiecesTest, public ::testing::WithParamInterface<OnceCase> {};

// Contacts reach disabled Scripts, and both areas of one step are delivered.
TEST_P(AcceptedOnce, EvenWhenTwoTargetsAreEnteredInOneStep) {
    // The plates have the same place, size and tag, so a step that enters one enters both. The
    // script must already count the piece as accepted when the second contact arrives, or Mark 1
    // would run twice.
    Entity* tray = element("Tray", nullptr, {-300, 0}, {200, 200});
    Entity* piece = element("Piece", tray);
    Entity* outline = target("Plate A", "plate", {300, 0});
    target("Plate B", "plate", {300, 0});
    GetParam().make(*this, piece, outline, mark(1));
    idle();
    // The moves stop at x -150, 0, 150 and 300. At 150 the piece reaches only to 200, short of the
    // plates' left edge at 250, so both are entered on the last one.
    carry({-300, 0}, {300, 0});
    release();
    // The landing must be over before the position is recorded, because it is compared exactly
    // after the second drag.
    idle(30);
    EXPECT_EQ(marked(), (std::vector<int>{1}));
    const Vec3 landed = piece->worldPosition();
    // Pressed right where the piece lies, so a piece that still took input would be dragged away.
    carry({300, 0}, {0, -300});  // an accepted piece stays where it landed
    release();
    EXPECT_EQ(piece->worldPosition(), landed);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, AcceptedOnce,
    ::testing::Values(OnceCase{"Drag_And_Drop",
                               [](PiecesTest& t, Entity* piece, Entity* outline, EventList events) {
                                   auto* p = t.scene.addComponent<Drag_And_Drop>(*piece);
                                   t.draggable(piece, *p);
                                   p->tag = "plate";
                                   p->Canvas_Drag = Ref<Canvas>(t.canvas);
                                   p->indentY = 0;
                                   // In this test the piece's own parent serves as the tray it was
                                   // taken from.
                                   p->scroll = EntityRef(piece->parent());
                                   p->shadow = Ref<UiRect>(outline->get<UiRect>());
                                   p->obj = EntityRef(t.element("Icon", piece));
                                   p->events = std::move(events);
                               }},
                      OnceCase{"DragFromScrollBar",
                               [](PiecesTest& t, Entity* piece, Entity* outline, EventList events) {
                                   auto* p = t.scene.addComponent<DragFromScrollBar>(*piece);
                                   t.draggable(piece, *p);
                                   p->tag = "plate";
                                   p->Canvas_Drag = Ref<Canvas>(t.canvas);
                                   p->indentY = 0;
                                   p->scroll = EntityRef(piece->parent());
                                   p->shadow = Ref<UiRect>(outline->get<UiRect>());
                                   p->events = std::move(events);
                               }},
                      OnceCase{"DragAndDropCheckScrollBar",
                               [](PiecesTest& t, Entity* piece, Entity* outline, EventList events) {
                                   // This script calls its tag mainTag and its events
                                   // triggeredEvent, and takes the outline as an entity rather
                                   // than as a UiRect.
                                   auto* p =
                                       t.scene.addComponent<DragAndDropCheckScrollBar>(*piece);
                                   t.draggable(piece, *p);
                                   p->mainTag = "plate";
                                   p->Canvas_Drag = Ref<Canvas>(t.canvas);
                                   p->indentY = 0;
                                   p->shadow = EntityRef(outline);
                                   p->triggeredEvent = std::move(events);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Both scripts keep their tag unset and are let go on an untagged area, which must not count as a
// match. Marks 1 and 2 would tell which of the two accepted it.
TEST_F(PiecesTest, AnUnsetTagAcceptsNoUntaggedArea) {
    // Reaches 150 units from (300, 0) on each side, so both drops end at its middle. The outline
    // at (300, 300) lies outside it and has no trigger area of its own.
    target("Untagged", "", {300, 0}, {300, 300});
    Entity* plain = element("Plain", nullptr, {-300, 0});
    auto* main = scene.addComponent<DragAndDropMain>(*plain);
    draggable(plain, *main);
    main->CanvasDrag = Ref<Canvas>(canvas);
    main->indentY = 0;
    main->events = mark(1);
    Entity* tray = element("Tray", nullptr, {-300, -300});
    Entity* trayPiece = element("TrayPiece", tray);
    auto* fromTray = scene.addComponent<Drag_And_Drop>(*trayPiece);
    draggable(trayPiece, *fromTray);
    fromTray->Canvas_Drag = Ref<Canvas>(canvas);
    fromTray->indentY = 0;
    fromTray->scroll = EntityRef(tray);
    fromTray->shadow = Ref<UiRect>(element("Outline", nullptr, {300, 300})->get<UiRect>());
    fromTray->obj = EntityRef(element("Icon", trayPiece));
    fromTray->events = mark(2);
    idle();
    carry({-300, 0}, {300, 0});
    release();
    carry({-300, -300}, {300, 0});
    release();
    EXPECT_TRUE(marked().empty());
    // An accepted tray piece leaves its tray and has its script switched off, so being back in the
    // tray with the script on shows that it was refused.
    EXPECT_EQ(trayPiece->parent(), tray);
    EXPECT_TRUE(fromTray->enabled());
}

// --- DragAndDropMain

struct MainCase {
    const char* name;
    bool useDragParent;
    // May be left empty, and then only Mark 1 runs on contact.
    std::function<void(PiecesTest&, Entity* piece)> onContact;  // besides Mark 1
    // In the coordinates of the parent named below. It is not read when the piece is gone.
    Vec2 afterRelease;
    const char* parentAfterRelease;  // nullptr: the piece is gone
};
void PrintTo(const MainCase& c, std::ostream* os) {
    *os << c.name;
}

class MainPiece : public PiecesTest, public ::testing::WithParamInterface<MainCase> {};

// A bowl tagged "food" lies across the way from home (-400, 0) to (400, 0).
TEST_P(MainPiece, RunsEventsOnContactWhileCarriedAndSpringsHomeOnRelease) {
    const MainCase& c = GetParam();
    // Shelf and layer both sit at the canvas centre, so positions under either of them are canvas
    // positions and stay the same when the piece changes parent.
    Entity* shelf = element("Shelf", nullptr, {0, 0}, {10, 10});
    Entity* layer = element("Layer", nullptr, {0, 0}, {10, 10});
    // Without another child in the layer the check for being the last sibling would hold whatever
    // the script did.
    element("Other", layer);
    Entity* piece = element("Piece", shelf, {-400, 0});
    target("Bowl", "food", {0, 0}, {120, 120});
    auto* p = scene.addComponent<DragAndDropMain>(*piece);
    draggable(piece, *p);
    p->tag = "food";
    p->defaultInitialPos = true;
    p->CanvasDrag = Ref<Canvas>(canvas);
    p->indentY = 0;
    p->useDragParent = c.useDragParent;
    p->dragParent = EntityRef(layer);
    p->events = mark(1);
    // Op is bound only when the case has something to run: calling an empty std::function throws.
    // The operation runs inside the script's own contact handling, so it can remove the piece or
    // its target in the middle of it.
    if (c.onContact) bind(p->events, *marks, "Op");
    marks->whenOp = [&](Probe&) { c.onContact(*this, piece); };
    // Turns false once the entity is removed, so it has to be tested before the plain pointer is
    // used again.
    const EntityRef pieceRef(piece);

    // The moves stop at x -300, -200, -100 and 0. The bowl's left edge is at -60 and the piece is
    // 50 wide on each side, so at -100 it reaches -50 and the contact comes there, one move before
    // the end.
    carry({-400, 0}, {0, 0});
    EXPECT_EQ(marked().size(), 1u);  // the finger is still down
    if (pieceRef) {
        EXPECT_EQ(piece->parent(), c.useDragParent ? layer : shelf);
        EXPECT_EQ(piece->siblingIndex(), piece->parent()->childCount() - 1);
    }
    // Carries the piece out of the bowl on the far side. Leaving must add no mark, and the release
    // there must still bring it home.
    moveTo({400, 0});
    release();
    idle();
    if (c.parentAfterRelease == nullptr) {
        EXPECT_FALSE(pieceRef);
        return;
    }
    ASSERT_TRUE(pieceRef);
    EXPECT_EQ(piece->parent()->name(), c.parentAfterRelease);
    expectNear(anchored(piece), c.afterRelease);
    EXPECT_EQ(marked().size(), 1u);  // entering once
}

// Switching off the input stops the later Drag and Drop calls, so that piece stays at -100 and
// does not spring home. Removing the bowl changes nothing for the piece, and removing the piece
// itself must leave the rest of the drag without effect.
INSTANTIATE_TEST_SUITE_P(
    Contacts, MainPiece,
    ::testing::Values(
        MainCase{"SpringsHome", false, {}, {-400, 0}, "Shelf"},
        MainCase{"CarriedUnderTheDragParent", true, {}, {-400, 0}, "Shelf"},
        MainCase{"EventsSwitchOffItsInput",
                 false,
                 [](PiecesTest&, Entity* piece) { piece->get<PointerInput>()->setEnabled(false); },
                 {-100, 0},  // where it was when the contact came
                 "Shelf"},
        MainCase{"TargetRemovedWhileTouching",
                 false,
                 [](PiecesTest& t, Entity*) { t.scene.destroy(t.scene.find("Bowl")); },
                 {-400, 0},
                 "Shelf"},
        MainCase{"EventsRemoveIt",
                 false,
                 [](PiecesTest& t, Entity* piece) { t.scene.destroy(piece); },
                 {},
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- DragAndDropCheckScrollBar

// A checklist of three items whose first child is the check mark, an outline on a board at
// (400, 0) turned 10 degrees and scaled 1.2, and the piece at home (-400, 0) turned 350 degrees.
class CheckPiece : public PiecesTest {
public:
    // Builds on the canvas and probe that the base constructor has made, and ends with one frame
    // so that each test starts from a running scene. Tests may still change the script's flags
    // before the contact.
    CheckPiece() {
        Entity* items = element("Items", nullptr, {0, 450}, {600, 100});
        for (const char* name : {"Apple", "Pear", "Cherry"}) {
            Entity* item = element(name, items, {0, 0}, {80, 80});
            element("Check", item)->setActive(false);
        }
        checklist = scene.addComponent<CheckScrollBar>(*scene.createEntity("Checklist"));
        checklist->objects = EntityRef(items);
        checklist->whichObjPos = 3;  // every item ticks in place
        board = element("Board", nullptr, {400, 0}, {300, 300});
        // Lies at the board's centre, so a piece that has landed under the board reads (0, 0), not
        // (400, 0).
        outline = target("Outline", "cherry", {0, 0}, {150, 120}, board);
        outline->setLocalEuler({0, 0, 10});
        outline->setLocalScale({1.2f, 1.2f, 1});
        done = element("Done");
        done->setActive(false);

        piece = element("Piece", nullptr, {-400, 0});
        // From 350 to the outline's 10 the short way is 20 degrees forward and the numeric way 340
        // back, which makes the two easy to tell apart in mid-hop.
        piece->setLocalEuler({0, 0, 350});
        p = scene.addComponent<DragAndDropCheckScrollBar>(*piece);
        draggable(piece, *p);
        p->defaultInitialPos = true;
        p->Canvas_Drag = Ref<Canvas>(canvas);
        p->indentY = 0;
        p->mainTag = "cherry";
        p->shadow = EntityRef(outline);
        p->duration = 1;
        p->jumpPower = 200;
        p->objectsToActive = {EntityRef(done)};
        p->scrollBarShadow = true;
        p->ccsb = Ref<CheckScrollBar>(checklist);
        // The third item, so the contact has to tick index 2 and no other.
        p->shadowInScrollBar = Ref<UiRect>(items->child(2)->get<UiRect>());
        p->triggeredEvent = mark(1);
        idle();
    }

    // Relies on the check mark being the first child of its item, as the constructor creates it.
    Entity* tick(int item) const { return checklist->objects->child(item)->child(0); }

    // Carries the piece towards the outline until the contact; false if none came.
    bool carryOntoOutline() {
        // The triggered event may remove the piece during a move, so the loop tests this reference
        // before it asks for the trigger area. A trigger area switched off is the sign that the
        // contact was accepted.
        const EntityRef ref(piece);
        press({-400, 0});
        // Up to 40 moves of 20 units, stopping at the first contact. The pointer is still down on
        // return, so the caller decides when to release.
        for (float x = -380; x <= 400; x += 20) {
            moveTo({x, 0});
            if (!ref || !ref->get<BoxTrigger>()->enabled()) return true;
        }
        return false;
    }

    CheckScrollBar* checklist = nullptr;
    Entity* board = nullptr;
    Entity* outline = nullptr;
    Entity* done = nullptr;
    Entity* piece = nullptr;
    DragAndDropCheckScrollBar* p = nullptr;
};

TEST_F(CheckPiece, ContactTicksTheChecklistAtOnceAndHopsNumericallyOntoTheOutline) {
    ASSERT_TRUE(carryOntoOutline());
    // The contact frame: the item is ticked while the piece is still in the air.
    EXPECT_EQ(marked(), (std::vector<int>{1}));
    EXPECT_TRUE(tick(2)->activeSelf());
    EXPECT_FALSE(tick(0)->activeSelf());
    EXPECT_FALSE(piece->get<PointerInput>()->enabled());
    EXPECT_EQ(piece->parent(), board);
    // The piece already belongs to the board but is still away from the outline's centre: the new
    // parent comes first, the hop after it.
    EXPECT_GT((anchored(piece) - Vec2{0, 0}).length(), 50);

    // The rest of the drag and its release no longer reach the piece.
    moveTo({-300, -300});
    release();
    // With the contact frame, the move and the release this makes 31 frames, about the middle of a
    // hop of 60.
    idle(28);
    // Numerically from 350 down to 10: back through 340, not forward through 360.
    EXPECT_LT(piece->localEuler().z, 340);
    // Turning the short way would keep the angle above 350 or below 10, outside both bounds.
    EXPECT_GT(piece->localEuler().z, 20);
    EXPECT_GT(anchored(piece).y, 50);  // high in the hop
    EXPECT_FALSE(done->activeSelf());
    // Now 63 frames since the contact, past the end of the hop.
    idle(32);
    expectNear(anchored(piece), {0, 0});
    EXPECT_NEAR(piece->localEuler().z, 10, 1e-3f);
    // The landed piece takes over the outline's size, scale and rotation as well as its place.
    expectNear(piece->get<UiRect>()->sizeDelta, {150, 120});
    EXPECT_NEAR(piece->localScale().x, 1.2f, 1e-6f);
    EXPECT_TRUE(done->activeSelf());   // Complete ran at the end of the hop
    EXPECT_TRUE(piece->activeSelf());  // isShadow off: no Destroy
}

TEST_F(CheckPiece, NoTickWithoutScrollBarShadow) {
    p->scrollBarShadow = false;
    ASSERT_TRUE(carryOntoOutline());
    idle(70);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tick(i)->activeSelf());
    // Shows that the hop ran to its end, so the missing tick comes from the flag and not from an
    // unfinished hop.
    EXPECT_TRUE(done->activeSelf());
}

struct RevealCase {
    const char* name;
    // offEntity hides the piece after the fade and destroyEntity removes it ten seconds later.
    // Both count only when isShadow is on, because without the reveal Destroy is not reached.
    bool isShadow, destroyEntity, offEntity;
    bool activeAfterFade;
    bool removedAfterTenSeconds;
};
void PrintTo(const RevealCase& c, std::ostream* os) {
    *os << c.name;
}

class Reveal : public CheckPiece, public ::testing::WithParamInterface<RevealCase> {};

// Complete as the end of the hop calls it; the outline starts hidden and tinted grey.
TEST_P(Reveal, CompleteRevealsTheOutlineThenDestroyHidesOrRemovesThePiece) {
    const RevealCase& c = GetParam();
    outline->setActive(false);
    outline->get<Image>()->color = {0.3f, 0.3f, 0.3f, 0.5f};
    auto* group = scene.addComponent<CanvasGroup>(*outline);
    group->alpha = 0;
    p->isShadow = c.isShadow;
    p->destroyEntity = c.destroyEntity;
    p->offEntity = c.offEntity;
    // 30 frames, which the frame counts below are built around.
    p->fadeTime = 0.5f;
    const EntityRef pieceRef(piece);

    p->Complete();
    EXPECT_TRUE(done->activeSelf());  // at once, whatever the reveal
    EXPECT_EQ(outline->activeSelf(), c.isShadow);
    idle(1);
    if (c.isShadow) {
        // The tint and the colour's own alpha are set to full at once. The gradual part of the
        // reveal is left to the CanvasGroup's alpha.
        EXPECT_EQ(outline->get<Image>()->color, (Color{1, 1, 1, 1}));
    }
    // 28 frames in all, just short of the fade's 30. The next four pass its end.
    idle(27);
    EXPECT_TRUE(piece->activeSelf());  // Destroy waits for the fade
    idle(4);
    EXPECT_EQ(piece->activeSelf(), c.activeAfterFade);
    if (c.isShadow) {
        // A cross-fade: the outline's group has come up to full while the piece's own image has
        // gone to nothing.
        EXPECT_FLOAT_EQ(group->alpha, 1);
        EXPECT_FLOAT_EQ(piece->get<Image>()->color.a, 0);
    }
    // 620 frames since Complete, about 590 since Destroy at frame 30, or 9.83 s. The 20 frames
    // after that reach about 10.17 s, so the removal must fall between the two checks.
    idle(60 * 10 - 12);  // just under ten seconds after Destroy
    EXPECT_TRUE(pieceRef);
    idle(20);
    EXPECT_EQ(!pieceRef, c.removedAfterTenSeconds);
}

// NoReveal sets both destroyEntity and offEntity to show that neither acts without isShadow.
// HiddenThenRemoved shows that hiding the piece does not cancel its later removal.
INSTANTIATE_TEST_SUITE_P(Flags, Reveal,
                         ::testing::Values(
                             //         name, isShadow, destroyEntity, offEntity, active, removed
                             RevealCase{"NoReveal", false, true, true, true, false},
                             RevealCase{"RevealOnly", true, false, false, true, false},
                             RevealCase{"Hidden", true, false, true, false, false},
                             RevealCase{"Removed", true, true, false, true, true},
                             RevealCase{"HiddenThenRemoved", true, true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GoneCase {
    const char* name;
    std::function<void(CheckPiece&)> before;     // before the drag
    std::function<void(CheckPiece&)> atContact;  // run by the triggered event
    std::function<void(CheckPiece&)> midHop;
    // pieceThere asks only whether the entity still exists, so a piece hidden by offEntity counts
    // as there. completed is read from the Done element, which Complete activates.
    bool pieceThere, completed;  // at the end
};
void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class GoneMidWay : public CheckPiece, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneMidWay, TheHopEndsQuietly) {
    const GoneCase& c = GetParam();
    if (c.atContact) {
        // Added to the event list that already holds Mark 1, so the removal happens while the
        // script is still handling its contact.
        bind(p->triggeredEvent, *marks, "Op");
        marks->whenOp = [&](Probe&) { c.atContact(*this); };
    }
    const EntityRef pieceRef(piece);
    // With the reveal on, Complete has to deal with the outline even in the cases where it has
    // been removed.
    p->isShadow = true;
    p->offEntity = true;
    if (c.before) {
        c.before(*this);
        // Lets a frame pass after the removal, before the drag begins.
        idle();
    }
    ASSERT_TRUE(carryOntoOutline());
    release();
    // With the contact and release frames about 22 of the hop's 60 have passed, so midHop strikes
    // while the piece is in the air.
    idle(20);
    if (c.midHop) c.midHop(*this);
    // Two more seconds, well past the time when the hop would have ended, so a late Complete would
    // show.
    idle(120);
    EXPECT_EQ(bool(pieceRef), c.pieceThere);
    EXPECT_EQ(done->activeSelf(), c.completed);
}

// Losing the piece cancels the hop, and Complete must not run afterwards. Losing the outline or
// the checklist does not stop it: the piece finishes its hop and Complete still activates Done.
INSTANTIATE_TEST_SUITE_P(
    Faults, GoneMidWay,
    ::testing::Values(GoneCase{"PieceRemovedMidHop",
                               {},
                               {},
                               [](CheckPiece& t) { t.scene.destroy(t.piece); },
                               false,
                               false},
                      GoneCase{"PieceRemovedByTheTriggeredEvent",
                               {},
                               [](CheckPiece& t) { t.scene.destroy(t.piece); },
                               {},
                               false,
                               false},
                      GoneCase{"OutlineRemovedByTheTriggeredEvent",
                               {},
                               [](CheckPiece& t) { t.scene.destroy(t.outline); },
                               {},
                               true,
                               true},
                      GoneCase{"OutlineRemovedMidHop",
                               {},
                               {},
                               [](CheckPiece& t) { t.scene.destroy(t.outline); },
                               true,
                               true},
                      GoneCase{"ChecklistGone",
                               [](CheckPiece& t) { t.scene.destroy(&t.checklist->entity()); },
                               {},
                               {},
                               true,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimpo::test
