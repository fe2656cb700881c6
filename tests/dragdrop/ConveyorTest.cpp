// Conveyor: follows the tagged item in its trigger area and acts on it for the scene's EventLists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dragdrop/Conveyor.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/MediaSystem.h"
#include "platform/ui/Image.h"
#include "sequencing/AnimationPro.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

// A conveyor with a 2 x 2 trigger area at the origin, and cakes tagged "cake" waiting at x 10,
// each with a two-second clip and three children (each with an image and a clip).
class ConveyorTest : public PhysicsTest {
protected:
    // The clip's single key sets "active" to true, which it already is, so playing it changes
    // nothing but the player's own state. Number 1 is listed twice in changeSprite on purpose, to
    // test the order in which records apply.
    ConveyorTest() {
        content.write("clips/wobble.json",
                      nlohmann::json::parse(R"({"duration": 2, "loop": false, "properties": [
                          {"path": "", "property": "active",
                           "keys": [{"time": 0, "value": true}]}]})"));
        scene.addSystem(std::make_unique<MediaSystem>(content.root(), &log));
        Entity* station = entity("Station", {0, 0});
        box(station, {2, 2});
        conveyor = add<Conveyor>(station, [](Conveyor& c) {
            c.triggerName = "cake";
            c.changeSprite = {
                {1, "sprites/one.png"}, {2, "sprites/two.png"}, {1, "sprites/uno.png"}};
        });
    }
    // The parts are created in order, so child i is the one named with i. At x 10 the cake spans
    // 9.5 to 10.5, well outside the area, which ends at 1.
    Entity* cake(const std::string& name, const std::string& tag = "cake") {
        Entity* e = entity(name, {10, 0});
        e->setTag(tag);
        box(e, {1, 1});
        clip(e);
        for (int i = 0; i < 3; ++i) {
            Entity* part = scene.createEntity(name + "Part" + std::to_string(i), e);
            scene.addComponent<Image>(*part);
            clip(part);
        }
        return e;
    }
    ClipPlayer* clip(Entity* e) {
        return add<ClipPlayer>(e, [](ClipPlayer& c) {
            c.clip = "clips/wobble.json";
            // Nothing starts by itself, so a playing clip was started by the conveyor.
            c.playAutomatically = false;
        });
    }
    // Moves the item directly, without crossing the space between; an x of 10 takes it off the
    // belt again.
    static void onBelt(Entity* e, float x = 0) { e->setLocalPosition({x, 0, 0}); }
    static Image* part(Entity* cake, int i) { return cake->child(i)->get<Image>(); }
    static ClipPlayer* clipOf(Entity* e) { return e->get<ClipPlayer>(); }

    TempContent content;
    Conveyor* conveyor = nullptr;
};

TEST_F(ConveyorTest, FollowsTheTaggedItemLastInTheAreaAndKeepsItAfterItLeaves) {
    Entity* a = cake("A");
    Entity* b = cake("B");
    Entity* plate = cake("Plate", "plate");
    onBelt(plate);
    // Two steps, so that the item first enters and then stays, and both kinds of contact have been
    // reported before the check.
    steps(2);
    EXPECT_FALSE(conveyor->obj);
    onBelt(a, -0.5f);
    steps(2);
    EXPECT_EQ(conveyor->obj.get(), a);
    onBelt(b, 0.5f);  // both in the area: each step sees A, then B
    steps(2);
    EXPECT_EQ(conveyor->obj.get(), b);
    // A is still inside, so its continuing contact makes it the followed item again.
    onBelt(b, 10);
    steps(2);
    EXPECT_EQ(conveyor->obj.get(), a);
    onBelt(a, 10);
    steps(2);
    // Leaving does not clear obj. With no other tagged item in the area to replace it, A remains
    // the target.
    EXPECT_EQ(conveyor->obj.get(), a);
}

TEST_F(ConveyorTest, PictureChangesGoToChildZeroUntilAChildIsChosen) {
    Entity* a = cake("A");
    onBelt(a);
    steps(2);  // entered, then stays
    conveyor->ChangeSprite(1);
    // Both records for 1 are applied, one.png and then uno.png, so the later one is what remains.
    EXPECT_EQ(part(a, 0)->sprite, "sprites/uno.png");  // records of one number apply in order
    EXPECT_EQ(part(a, 1)->sprite, "");
    conveyor->PlayTriggeredObjectSiblingAnimation(2);
    conveyor->ChangeSprite(2);
    EXPECT_EQ(part(a, 2)->sprite, "sprites/two.png");
    // No record has the number 9, so the picture stays as it was.
    conveyor->ChangeSprite(9);
    EXPECT_EQ(part(a, 2)->sprite, "sprites/two.png");
    conveyor->PlayTriggeredObjectSiblingAnimation(7);  // no such child
    conveyor->ChangeSprite(1);
    // The number is stored even though there is no such child. ChangeSprite(1) then finds no child
    // 7 and does nothing; it does not fall back to child 2, chosen earlier.
    EXPECT_EQ(conveyor->sibling, 7);
    EXPECT_EQ(part(a, 2)->sprite, "sprites/two.png");
}

TEST_F(ConveyorTest, ClipsPlayOnTheItemAndRestartOnTheChosenChild) {
    Entity* a = cake("A");
    onBelt(a);
    steps(2);  // entered, then stays
    conveyor->PlayTriggeredObjectAnimation();
    EXPECT_TRUE(clipOf(a)->isPlaying());
    EXPECT_FALSE(clipOf(a->child(0))->isPlaying());
    conveyor->PlayTriggeredObjectSiblingAnimation(1);
    // 32 steps make half a second, so a step is 1/64 s. The clip lasts two seconds and is still
    // running when it is started again.
    steps(32);  // half a second
    ClipPlayer* child = clipOf(a->child(1));
    EXPECT_NEAR(child->time(), 0.5f, 1e-3f);
    conveyor->PlayTriggeredObjectSiblingAnimation(1);
    EXPECT_TRUE(child->isPlaying());
    // The second call rewinds a clip that is already playing. No step follows, so the time is
    // exactly 0 rather than near it.
    EXPECT_EQ(child->time(), 0);
}

TEST_F(ConveyorTest, CallByNameReachesTheItemsInteractiveObject) {
    Entity* a = cake("A");
    auto* pro = add<AnimationPro>(a, [](AnimationPro& p) {
        someAnimation entry;
        entry.Trigger();
        entry.name = "bake";
        p.someAnimation = {entry};
    });
    onBelt(a);
    steps(2);  // entered, then stays
    conveyor->TriggeredObjectCallByName("bake");
    // Looks at the component's own entry, since the local one was copied into the list. The call
    // found it by its name.
    EXPECT_TRUE(pro->someAnimation[0].playOnStart);
}

TEST_F(ConveyorTest, AnItemRemovedAfterItsContactLeavesNothingToActOn) {
    Entity* a = cake("A");
    add<AnimationPro>(a);
    onBelt(a);
    steps(2);  // entered, then stays
    scene.destroy(a);
    steps(2);  // its contact ends with the removal
    // Unlike an item that just leaves the area, a destroyed one empties the reference. The four
    // calls below must cope with that and do nothing.
    EXPECT_FALSE(conveyor->obj);
    conveyor->PlayTriggeredObjectAnimation();
    conveyor->PlayTriggeredObjectSiblingAnimation(0);
    conveyor->TriggeredObjectCallByName("bake");
    conveyor->ChangeSprite(1);
    EXPECT_EQ(conveyor->sibling, 0);
}

TEST_F(ConveyorTest, CheckEntriesGoOneByOneAndOnceOnly) {
    std::vector<Entity*> entries;
    for (const char* name : {"One", "Two", "Three"}) entries.push_back(scene.createEntity(name));
    conveyor->checkChild = {EntityRef(entries[0]), EntityRef(entries[1]), EntityRef(entries[2])};
    // A reference of its own, to see when the third entity is gone without asking the conveyor.
    EntityRef three(entries[2]);
    scene.destroy(entries[1]);  // gone before its turn: still takes a turn
    steps(1);
    conveyor->DestroyCheckChild();
    steps(1);
    EXPECT_EQ(scene.find("One"), nullptr);
    EXPECT_TRUE(three);
    // The first call took One. Of these four, the first uses up the empty place of Two, the second
    // destroys Three, and the last two find the list finished, so e stops at 3.
    for (int i = 0; i < 4; ++i) conveyor->DestroyCheckChild();
    steps(1);
    EXPECT_FALSE(three);
    EXPECT_EQ(conveyor->e, 3);
}

}  // namespace
}  // namespace pimpo::test
