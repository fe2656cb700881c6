// Dressing on a small hand-built scene: the skin assembled from every tray's choice in tray order,
// the bow of the caps and of a bare head, trays shown and scrolled.
#include <gtest/gtest.h>

#include "game/Registration.h"
#include "minigames/dressing/Dressing.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

using Names = std::vector<std::string>;

class DressingTest : public SceneTest {
protected:
    DressingTest() {
        registerAll(registry);
        dressing = scene.addComponent<Dressing>(*scene.createEntity("Canvas"));
        for (const char* name : {"Hat", "Glasses", "Top"}) {
            Entity* tray = scene.createEntity(name);
            scene.addComponent<UiRect>(*scene.createEntity("Content", tray));
            dressing->scrols.push_back(EntityRef(tray));
        }
        skeleton = scene.addComponent<SkeletalAnimation>(*scene.createEntity("Kitten"));
        dressing->skeletal = Ref<SkeletalAnimation>(skeleton);
        frames(1);
    }

    // Choices as (tray, item) pairs, the way the tray and item buttons make them.
    Names dress(std::vector<std::pair<const char*, const char*>> choices) {
        for (const auto& [tray, item] : choices) {
            dressing->ScrollName(tray);
            dressing->AnimState(item);
        }
        return skeleton->skin();
    }

    Dressing* dressing = nullptr;
    SkeletalAnimation* skeleton = nullptr;
};

TEST_F(DressingTest, TheSkinIsEveryTraysChoiceInTrayOrderWithTheBowWhereItBelongs) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> choices;
        Names skin;
    };
    const Case cases[] = {
        {{{"Hat", "cap_hero"}}, {"cap_hero", "cap_bant"}},
        {{{"Hat", "cap_hero"}, {"Top", "top_red"}}, {"cap_hero", "top_red", "cap_bant"}},
        {{{"Hat", "hat_party"}, {"Top", "top_red"}}, {"hat_party", "top_red"}},
        {{{"Top", "top_red"}}, {"top_red", "cap_bant"}},  // a bare head
        {{{"Top", "top_red"}, {"Glasses", "glasses_star"}},
         {"glasses_star", "top_red", "cap_bant"}},  // tray order, not the order of choosing
        {{{"Top", "top_red"}, {"Top", "top_green"}}, {"top_green", "cap_bant"}},
        {{{"Top", "no_such_top"}}, {"no_such_top", "cap_bant"}},  // stored all the same
        {{{"Shelf", "top_red"}}, {"cap_bant"}},                   // no tray of that name
        // outside every tray a cap still brings its bow, and the bare head adds it again
        {{{"Shelf", "cap_diver"}}, {"cap_bant", "cap_bant"}},
    };
    for (const Case& k : cases) {
        dressing->scrolsNames.assign(dressing->scrols.size(), "");
        dressing->lastname.clear();
        dressing->parentName.clear();
        EXPECT_EQ(dress(k.choices), k.skin) << k.choices.back().second;
        EXPECT_EQ(skeleton->skinName(), "my new skin");
    }
}

TEST_F(DressingTest, OneTrayIsShownAndTheArrowsScrollOnlyIt) {
    Entity* hat = dressing->scrols[0].get();
    Entity* top = dressing->scrols[2].get();
    dressing->ChooseScroll(EntityRef(top));
    EXPECT_FALSE(hat->activeSelf());
    EXPECT_TRUE(top->activeSelf());
    dressing->arrow(220);
    dressing->arrow(220);  // from where it stands at the press: both end at 220
    frames(2);
    EXPECT_FLOAT_EQ(top->child(0)->get<UiRect>()->anchoredPosition().y, 220);
    EXPECT_FLOAT_EQ(hat->child(0)->get<UiRect>()->anchoredPosition().y, 0);
    dressing->ChooseScroll(EntityRef());
    dressing->arrow(220);  // nothing shown: nothing moves
    frames(2);
    EXPECT_FLOAT_EQ(top->child(0)->get<UiRect>()->anchoredPosition().y, 220);
}

}  // namespace
}  // namespace pimpo::test
