// HideAndSeek on small hand-built scenes: the bar's share from the first hiding place, finds that
// remove a name everywhere, taps without a kitten or on one already found, and peeks.
#include <gtest/gtest.h>

#include "game/Registration.h"
#include "minigames/hideandseek/HideAndSeek.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"
#include "sequencing/AnimationManagerDemo.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

class HideAndSeekTest : public SceneTest {
protected:
    HideAndSeekTest() {
        registerAll(registry);
        events = scene.addComponent<PointerEventSystem>(*scene.createEntity("EventSystem"));
        garden = scene.createEntity("Garden");
        seeker = scene.addComponent<HideAndSeek>(*scene.createEntity("Seeker"));
        seeker->time = 1;
        bar = scene.addComponent<Image>(*scene.createEntity("Bar"));
        bar->fillAmount = 0;
        seeker->bar = Ref<Image>(bar);
    }

    // A hiding place with kittens of these names, each with a player and a skeletal picture.
    Entity* place(std::vector<const char*> names) {
        Entity* p =
            scene.createEntity("Place" + std::to_string(seeker->personsParents.size()), garden);
        for (const char* n : names) {
            Entity* k = scene.createEntity(n, p);
            scene.addComponent<UiRect>(*k);
            scene.addComponent<AnimationManagerDemo>(*k);
            scene.addComponent<SkeletalAnimation>(*scene.createEntity("Picture", k));
        }
        seeker->personsParents.push_back(EntityRef(p));
        return p;
    }

    void tapOn(Entity* kitten) {
        events->setSelected(kitten);
        seeker->PersonClick();
    }

    PointerEventSystem* events = nullptr;
    Entity* garden = nullptr;
    HideAndSeek* seeker = nullptr;
    Image* bar = nullptr;
};

TEST_F(HideAndSeekTest, FindsFillTheBarByTheFirstPlacesShareAndTakeTheNameEverywhere) {
    Entity* a = place({"Ginger", "Smokey", "Rosy"});
    Entity* b = place({"Rosy", "Ginger", "Smokey"});
    frames(1);
    EXPECT_FLOAT_EQ(seeker->fillCount, 1.0f / 3);
    tapOn(a->child(2));  // Rosy
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f / 3);
    frames(3);  // 0.75 s: still fading
    EXPECT_EQ(b->childCount(), 3);
    frames(2);
    EXPECT_EQ(a->childCount(), 2);
    EXPECT_EQ(b->childCount(), 2);
    EXPECT_EQ(b->child(0)->name(), "Ginger");
    tapOn(a->child(0));
    frames(2);
    Entity* smokey = b->child(1);
    tapOn(smokey);  // the other Smokey, while the Ginger fades
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    frames(3);  // the Ginger's fade is over, the Smokey's is not
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(b->childCount(), 1);
    EXPECT_EQ(seeker->obj.get(), smokey);  // still the kitten tapped last
    frames(2);
    EXPECT_EQ(a->childCount(), 0);  // both fades took their own name away
    EXPECT_EQ(b->childCount(), 0);
}

TEST_F(HideAndSeekTest, AKittenTappedAgainWhileFadingCountsOnceAndNoSelectionOnlyRaisesTheBar) {
    Entity* a = place({"Ginger", "Smokey", "Rosy", "Tom"});
    frames(1);
    auto* player = a->child(0)->get<AnimationManagerDemo>();
    tapOn(a->child(0));
    player->Play = true;  // it peeks again while it fades
    tapOn(a->child(0));
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    EXPECT_FALSE(player->Play);  // the second tap still stops the peek
    tapOn(nullptr);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
    frames(5);
    EXPECT_EQ(a->childCount(), 3);
    scene.destroy(a->child(2)->child(0));  // Tom without his picture still goes after 1 s
    frames(1);
    tapOn(a->child(2));
    frames(3);
    EXPECT_EQ(a->childCount(), 3);
    frames(1);
    EXPECT_EQ(a->childCount(), 2);
}

TEST_F(HideAndSeekTest, PeeksComeEveryIntervalAndATapStopsThePeek) {
    Entity* a = place({"Ginger"});
    place({});  // an empty place: a peek there does nothing
    frames(1);
    auto* player = a->child(0)->get<AnimationManagerDemo>();
    int peeks = 0;
    for (int i = 0; i < 40; ++i) {
        scene.frame(kStep);
        if (player->Play) ++peeks, player->Play = false;
    }
    EXPECT_GT(peeks, 0);
    EXPECT_LT(peeks, 10);  // 10 intervals, about half of them at the empty place
    seeker->disableThisScript();
    frames(8);
    EXPECT_FALSE(player->Play);  // no more peeks
    player->Play = true;
    const EntityRef kitten(a->child(0));
    tapOn(a->child(0));  // a tap still finds it
    EXPECT_FALSE(player->Play);
    frames(5);
    EXPECT_FALSE(kitten.get());
}

TEST_F(HideAndSeekTest, NoHidingPlaceLogsOnceAndNothingBreaks) {
    frames(6);
    tapOn(nullptr);
    EXPECT_EQ(bar->fillAmount, 0);
    EXPECT_EQ(take(), (Lines{"HideAndSeek on Seeker: the first hiding place is missing or empty, "
                             "so the bar cannot fill"}));
}

}  // namespace
}  // namespace pimpo::test
