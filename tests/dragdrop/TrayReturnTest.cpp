// Returning to the tray: pieces flying into their slots one at a time, the reveal of the later
// slots, and arrivals the tray must not choke on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dragdrop/ToScrollBar.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// Compares each component to within 0.001. World positions here run to hundreds of units, where
// neighbouring floats already lie about 0.00003 to 0.00006 apart, so results that pass through
// nested transforms are not compared exactly.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A tray at (0, -300) whose content holds `slots` slots 200 units apart (120 x 120, scale 0.8,
// turned by -10 degrees); piece i lies at (-600 + 150 i, 200), 100 x 100, turned by 30 degrees,
// with a trigger area, a pointer-input switch and an image. Flights take 1 s.
class TrayReturnTest : public SceneTest {
protected:
    // Seconds per flight. The frame counts below rest on it: a frame is a quarter second, so
    // frames(2) is halfway and frames(4) lands a piece. A change here shifts every such count.
    static constexpr float kFlight = 1.0f;

    // The defaults leave two slots beyond the count, 3 and 4, which are the ones the reveal tests
    // need. Pieces and slots are paired by index.
    explicit TrayReturnTest(int slots = 5, int count = 3) {
        tweens(scene);
        scene.addSystem(std::make_unique<PhysicsWorld>());
        Entity* events = scene.createEntity(std::string(PointerEventSystem::kEntityName));
        pointer = scene.addComponent<PointerEventSystem>(*events);

        Entity* trayEntity = scene.createEntity("Tray");
        trayEntity->setLocalPosition({0, -300, 0});
        scene.addComponent<UiRect>(*trayEntity)->sizeDelta = {1000, 200};
        scene.addComponent<BoxTrigger>(*trayEntity);
        content = scene.addComponent<UiRect>(*scene.createEntity("Content", trayEntity));
        // The tray joins the scene with its settings filled in but no pairs yet. The loop below
        // adds them, before the first frame runs.
        tray = configured<ToScrollBar>(trayEntity, [&](ToScrollBar& t) {
            t.duration = kFlight;
            t.scroll = Ref<UiRect>(content);
            t.count = count;
        });
        for (int i = 0; i < slots; ++i) {
            Entity* slot = scene.createEntity("Slot" + std::to_string(i), &content->entity());
            auto* rect = scene.addComponent<UiRect>(*slot);
            rect->sizeDelta = {120, 120};
            rect->setAnchoredPosition({200.0f * float(i), 0});
            slot->setLocalScale({0.8f, 0.8f, 1});
            slot->setLocalEuler({0, 0, -10});

            Entity* piece = scene.createEntity("Piece" + std::to_string(i));
            auto* pieceRect = scene.addComponent<UiRect>(*piece);
            pieceRect->setAnchoredPosition({-600 + 150.0f * float(i), 200});
            piece->setLocalEuler({0, 0, 30});
            scene.addComponent<BoxTrigger>(*piece);
            scene.addComponent<PointerInput>(*piece);
            scene.addComponent<Image>(*piece);
            tray->objects.push_back({Ref<UiRect>(pieceRect), Ref<UiRect>(rect)});
        }
        // One frame lets the tray apply its per-frame state, so a test can check touchability at
        // once.
        frames(1);
    }

    // Builds the component detached, configures it, then attaches it, so whatever runs on
    // attachment already finds the fields set. Ownership passes to the scene; the returned pointer
    // only observes.
    template <class T>
    T* configured(Entity* e, const std::function<void(T&)>& configure) {
        std::unique_ptr<Component> c = typeInfoOf<T>().create();
        configure(static_cast<T&>(*c));
        return static_cast<T*>(scene.addComponent(*e, std::move(c)));
    }

    // Goes through the tray's own reference, so it needs a living tray and gives null once the
    // piece is destroyed.
    Entity* piece(int i) const {
        UiRect* rect = tray->objects[size_t(i)].Object.get();
        return rect ? &rect->entity() : nullptr;
    }
    // Looks up by child position, not by name: when a slot is destroyed, those after it move down
    // by one.
    Entity* slot(int i) const { return content->entity().child(i); }
    // A tap on piece i, as the scene binds it.
    void tap(int i) {
        // MoveToScrollBar takes no argument and works on the current selection, so the selection
        // has to be set first.
        pointer->setSelected(piece(i));
        tray->MoveToScrollBar();
    }
    // Like inert, this dereferences the piece, so call it only for one that still exists.
    bool touchable(int i) const { return piece(i)->get<Image>()->raycastTarget; }
    // True only when both switches are off; false means that at least one is still on.
    bool inert(int i) const {
        return !piece(i)->get<BoxTrigger>()->enabled() && !piece(i)->get<PointerInput>()->enabled();
    }
    float contentX() const { return content->anchoredPosition().x; }

    PointerEventSystem* pointer = nullptr;
    UiRect* content = nullptr;
    ToScrollBar* tray = nullptr;
};

TEST_F(TrayReturnTest, ALandedPieceSitsInItsSlotWithTheSlotsSizeAndScale) {
    tap(1);
    EXPECT_FALSE(tray->can);
    EXPECT_EQ(tray->countChecker, 1);
    EXPECT_EQ(tray->index, 1);
    EXPECT_TRUE(inert(1));
    frames(2);  // halfway
    // The piece joins the slot on landing, not on take-off.
    EXPECT_EQ(piece(1)->parent(), nullptr);
    frames(2);
    EXPECT_TRUE(tray->can);
    ASSERT_EQ(piece(1)->parent(), slot(1));
    EXPECT_EQ(piece(1)->get<UiRect>()->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(piece(1)->get<UiRect>()->sizeDelta, (Vec2{120, 120}));
    expectNear(piece(1)->lossyScale(), slot(1)->lossyScale());
    expectNear(piece(1)->worldPosition(), slot(1)->worldPosition());
    const Vec3 turned = piece(1)->worldEuler();
    // The slot's turn of -10 degrees reads back as 350, so the piece has turned there from its
    // initial 30.
    EXPECT_NEAR(turned.z, 350, 1e-2f);
    EXPECT_TRUE(inert(1));  // stays put for good
}

// While a flight is on, a second tap changes neither the count nor the index, and the refused
// piece keeps its switches on, so the same tap works after the landing.
TEST_F(TrayReturnTest, ASecondArrivalInFlightIsDroppedAndCanComeAgainLater) {
    tap(0);
    frames(1);
    const Vec3 before = piece(2)->worldPosition();
    tap(2);
    EXPECT_EQ(tray->countChecker, 1);
    EXPECT_EQ(tray->index, 0);
    EXPECT_FALSE(inert(2));
    frames(3);  // the first lands
    EXPECT_EQ(piece(2)->worldPosition(), before);
    EXPECT_EQ(piece(2)->parent(), nullptr);
    tap(2);
    EXPECT_EQ(tray->countChecker, 2);
    frames(4);
    EXPECT_EQ(piece(0)->parent(), slot(0));
    EXPECT_EQ(piece(2)->parent(), slot(2));
}

TEST_F(TrayReturnTest, TheLaterSlotsAreRevealedAfterTheCountAndTheTrayScrolls) {
    EXPECT_EQ(
        (std::vector<bool>{touchable(0), touchable(1), touchable(2), touchable(3), touchable(4)}),
        (std::vector<bool>{true, true, true, false, false}));
    piece(3)->get<Image>()->raycastTarget = true;  // written every frame, whatever set it
    // Out of order on purpose: two arrivals out of three must not reveal anything, whichever
    // pieces they are.
    for (int i : {2, 0}) {
        tap(i);
        frames(4);
        EXPECT_FALSE(touchable(3));
        EXPECT_FALSE(touchable(4));
    }
    // The third arrival reaches the count. The flag is raised within the tap itself and cleared by
    // the next frame.
    tap(1);
    EXPECT_TRUE(tray->once);
    frames(1);  // the reveal starts in this frame's update
    EXPECT_FALSE(tray->once);
    EXPECT_TRUE(touchable(3));
    EXPECT_TRUE(touchable(4));
    frames(4);  // 1.25 s: not yet
    EXPECT_EQ(contentX(), 0);
    frames(1);  // 1.5 s
    EXPECT_LT(contentX(), 0);
    EXPECT_GT(contentX(), -400);
    frames(2);  // 2.0 s: two spacings left, in half a flight
    // Five slots less the count of 3 leaves 2, times the spacing of 200: the content ends at -400.
    EXPECT_FLOAT_EQ(contentX(), -400);
    tap(4);
    frames(4);
    EXPECT_EQ(piece(4)->parent(), slot(4));
    // The slot has shifted 400 to the left with the content, and the piece must land at its
    // present place.
    expectNear(piece(4)->worldPosition(), slot(4)->worldPosition());
    // Two more seconds, as long as the first reveal took from tap to rest, so a repeat would show.
    frames(8);
    EXPECT_FLOAT_EQ(contentX(), -400);  // once only
    EXPECT_EQ(tray->countChecker, 4);
}

// As many slots as the count, so no later slots exist to hide or to scroll to.
class TrayFullTest : public TrayReturnTest {
protected:
    TrayFullTest() : TrayReturnTest(3, 3) {}
};

TEST_F(TrayFullTest, WithAllSlotsShownNothingIsUntouchableAndTheTrayStays) {
    for (int i : {0, 1, 2}) {
        EXPECT_TRUE(touchable(i));
        tap(i);
        frames(4);
    }
    // Three seconds, longer than a reveal and its scroll take.
    frames(12);
    EXPECT_FALSE(tray->once);
    EXPECT_EQ(contentX(), 0);
}

// Tries three arrivals: a selected entity absent from the tray's list, an empty selection, and
// that same entity touching the tray's area. None may close the tray, or the real piece at the end
// would be refused.
TEST_F(TrayReturnTest, ArrivalsThatAreNoPieceNeitherCountNorCloseTheTray) {
    Entity* ball = scene.createEntity("Ball");
    scene.addComponent<UiRect>(*ball)->setAnchoredPosition({0, 500});
    scene.addComponent<BoxTrigger>(*ball);
    scene.addComponent<Image>(*ball);
    pointer->setSelected(ball);
    tray->MoveToScrollBar();
    pointer->setSelected(nullptr);
    tray->MoveToScrollBar();
    EXPECT_TRUE(tray->can);
    EXPECT_EQ(tray->countChecker, 0);
    ball->setLocalPosition({0, -300, 0});  // onto the tray's area
    frames(1);
    EXPECT_TRUE(tray->can);
    EXPECT_EQ(tray->countChecker, 0);
    EXPECT_TRUE(ball->get<BoxTrigger>()->enabled());
    tap(0);
    EXPECT_EQ(tray->countChecker, 1);
    frames(4);
    EXPECT_EQ(piece(0)->parent(), slot(0));
}

// Nothing is selected or tapped here; the contact alone must identify the piece and start its
// flight.
TEST_F(TrayReturnTest, APieceDroppedOntoTheTrayAreaFliesIn) {
    piece(2)->setLocalPosition({100, -250, 0});
    frames(1);  // the contact
    EXPECT_FALSE(tray->can);
    EXPECT_TRUE(inert(2));
    frames(4);
    EXPECT_EQ(piece(2)->parent(), slot(2));
    EXPECT_EQ(tray->countChecker, 1);  // its area is off: no second contact
}

TEST_F(TrayReturnTest, APieceRemovedInFlightReopensTheTrayWhenTheFlightWouldEnd) {
    tap(0);
    frames(1);
    scene.destroy(piece(0));
    frames(2);
    // Three quarters of a second after the tap. Losing the piece does not end the flight early;
    // the fourth frame reopens the tray.
    EXPECT_FALSE(tray->can);
    frames(1);
    EXPECT_TRUE(tray->can);
    tap(1);
    frames(4);
    EXPECT_EQ(piece(1)->parent(), slot(1));
}

TEST_F(TrayReturnTest, ASlotRemovedBeforeItsPieceArrivesLeavesThePieceWhereItIs) {
    const Vec3 at = piece(0)->worldPosition();
    scene.destroy(slot(0));
    frames(1);
    tap(0);
    EXPECT_TRUE(tray->can);  // nothing flies, so nothing would reopen it
    // The arrival counts although no flight starts.
    EXPECT_EQ(tray->countChecker, 1);
    frames(4);
    EXPECT_EQ(piece(0)->worldPosition(), at);
    tap(1);
    frames(4);
    EXPECT_EQ(piece(1)->parent(), content->entity().child(0));  // slot 1, now the first child
}

TEST_F(TrayReturnTest, TheTrayRemovedInFlightEndsQuietly) {
    // Held separately because piece() reads the tray's list, which goes with the tray.
    EntityRef flying(piece(0));
    tap(0);
    frames(1);
    scene.destroy(&tray->entity());  // with its slots
    // Runs half a second past the time of landing. The piece survives since it was never under a
    // slot.
    frames(6);
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->parent(), nullptr);
}

}  // namespace
}  // namespace pimpo::test
