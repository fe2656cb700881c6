// Copies of a live subtree that leave some components out.
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/BoxTrigger.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

class FilteredCopyTest : public SceneTest {
protected:
    FilteredCopyTest() {
        auto w = std::make_unique<PhysicsWorld>();
        world = w.get();
        scene.addSystem(std::move(w));
        // Piece (UiRect, BoxTrigger, Probe "piece" -> Face's Probe and the trigger) >
        // Face (Probe "face" -> Piece's Probe and the Piece).
        piece = scene.createEntity("Piece");
        scene.addComponent<UiRect>(*piece);
        trigger = scene.addComponent<BoxTrigger>(*piece);
        Entity* face = scene.createEntity("Face", piece);
        faceProbe = addProbe(face, "face");
        pieceProbe = addProbe(piece, "piece", [&](Probe& p) { p.peer = faceProbe; });
        faceProbe->peer = pieceProbe;
        faceProbe->target = EntityRef(piece);
        frames(1);
        take();
    }

    // Keeps everything but the copied root's Scripts and trigger areas.
    Entity* copyWithoutRootBehaviour() {
        return scene.instantiate(*piece, nullptr, [this](const Component& c) {
            if (&c.entity() != piece) return true;
            return dynamic_cast<const Script*>(&c) == nullptr &&
                   dynamic_cast<const TriggerArea*>(&c) == nullptr;
        });
    }

    PhysicsWorld* world = nullptr;
    Entity* piece = nullptr;
    BoxTrigger* trigger = nullptr;
    Probe* pieceProbe = nullptr;
    Probe* faceProbe = nullptr;
};

TEST_F(FilteredCopyTest, LeftOutComponentsRunNoHookAndTheirReferencesEmpty) {
    ASSERT_EQ(world->areaCount(), 1u);
    Entity* copy = copyWithoutRootBehaviour();
    ASSERT_NE(copy, nullptr);
    // Only the child's Script wakes; the root's would have logged "piece:awake" first.
    EXPECT_EQ(take(), (Lines{"face:awake", "face:enable"}));
    frames(1);
    EXPECT_EQ(take(), (Lines{"face:start", "face:update", "piece:update", "face:update"}));
    EXPECT_EQ(world->areaCount(), 1u);  // the copy registered no trigger area

    ASSERT_EQ(copy->components().size(), 1u);
    EXPECT_NE(copy->get<UiRect>(), nullptr);
    auto* faceCopy = copy->child(0)->get<Probe>();
    ASSERT_NE(faceCopy, nullptr);
    EXPECT_EQ(faceCopy->peer.get(), nullptr);  // was the root's Probe, left out
    EXPECT_TRUE(faceCopy->peer.isEmpty());
    EXPECT_EQ(faceCopy->target.get(), copy);
    // The original keeps its own.
    EXPECT_EQ(faceProbe->peer.get(), pieceProbe);
    EXPECT_EQ(pieceProbe->peer.get(), faceProbe);
}

TEST_F(FilteredCopyTest, TheFilterSeesTheOriginalsAndAnEmptyFilterKeepsAll) {
    std::vector<const Component*> asked;
    Entity* copy = scene.instantiate(*piece, piece->parent(), [&](const Component& c) {
        asked.push_back(&c);
        return true;
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(asked, (std::vector<const Component*>{piece->get<UiRect>(), trigger, pieceProbe,
                                                    faceProbe}));
    EXPECT_EQ(copy->get<Probe>()->peer.get(), copy->child(0)->get<Probe>());
    EXPECT_EQ(world->areaCount(), 2u);

    Entity* plain = scene.instantiate(*piece, nullptr, Scene::CopyFilter{});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->components().size(), 3u);
}

}  // namespace
}  // namespace pimpo::test
