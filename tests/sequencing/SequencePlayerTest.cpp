// AnimationManagerDemo: playing, pausing, rewinding and ending its list.
#include <gtest/gtest.h>

#include "tests/sequencing/SequencingFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// At 0.75 s the first 0.5 s step is done and the second is halfway, so x is 1 and check is false.
// Clearing Play does not cut that step short: it completes, x moves to 2 and check turns true.
// Setting Play again goes on with the third step, not the first.
TEST_F(SequencingTest, ClearingPlayPausesAtTheNextStepBoundary) {
    Entity* e = element("Kitten");
    auto* player = static_cast<AnimationManagerDemo*>(addPlayer(
        PlayerKind::Demo, e, {tweenStep(0.5f, 1), tweenStep(0.5f, 2), tweenStep(0.5f, 3)}));
    runUntil(0.75);
    ASSERT_EQ(marksOf(1).size(), 1u);
    ASSERT_EQ(player->x, 1);
    ASSERT_FALSE(player->check);  // step 2 is running
    player->Play = false;
    runUntil(4);
    EXPECT_EQ(marksOf(2).size(), 1u);  // the running step completes
    EXPECT_TRUE(marksOf(3).empty());
    EXPECT_EQ(player->x, 2);
    EXPECT_TRUE(player->check);
    player->Play = true;
    runUntil(5);
    EXPECT_EQ(marksOf(3).size(), 1u);
    EXPECT_TRUE(player->isEnd);
}

TEST_F(SequencingTest, CallPlayTrueStartsEveryPlayerOfTheEntityAndOnlyRewoundOnesReplay) {
    Entity* e = element("Kitten");
    Entity* shown = scene.createEntity("Shown");
    shown->setActive(false);
    auto* looping =
        static_cast<AnimationManagerDemo*>(addPlayer(PlayerKind::Demo, e, {tweenStep(0.25f, 1)}));
    looping->infinityPlay = true;
    looping->objectsToActive = {EntityRef(shown), EntityRef()};
    auto* once =
        static_cast<AnimationManagerDemo*>(addPlayer(PlayerKind::Demo, e, {tweenStep(0.25f, 2)}));
    // Cleared before the first update, so this list has not started when the call below reaches
    // it.
    once->Play = false;

    runUntil(2);
    EXPECT_EQ(marksOf(1).size(), 1u);  // played once, then waits: it does not loop by itself
    EXPECT_TRUE(marksOf(2).empty());
    EXPECT_FALSE(looping->Play);
    EXPECT_EQ(looping->x, 0);
    EXPECT_TRUE(shown->activeSelf());

    shown->setActive(false);
    // The call goes through `looping`, but it is the entity passed in that counts: both of its
    // players get started.
    looping->CallPlayTrue(EntityRef(e));
    runUntil(4);
    EXPECT_EQ(marksOf(1).size(), 2u);
    EXPECT_EQ(marksOf(2).size(), 1u);
    EXPECT_TRUE(shown->activeSelf());  // on every end

    // Without infinityPlay the list stays ended.
    once->CallPlayTrue(EntityRef(e));
    runUntil(6);
    EXPECT_EQ(marksOf(1).size(), 3u);
    EXPECT_EQ(marksOf(2).size(), 1u);
    // An ended list keeps x at 1, its size, with check false, and a new call does not replay it;
    // the rewound one went back to x 0 and played a third time.
    EXPECT_FALSE(once->check);
    EXPECT_EQ(once->x, 1);
}

TEST_F(SequencingTest, DestroyOnCompleteShowsTheListFirst) {
    Entity* e = element("Kitten");
    Entity* shown = scene.createEntity("Shown");
    shown->setActive(false);
    // Notes, at the moment Shown is enabled, whether the player's entity is already being removed,
    // which pins the order: list first, then removal.
    addProbe(shown, "shown", [e](Probe& p) {
        p.whenEnable = [e](Probe& q) {
            q.record(e->removalPending() ? "player going" : "player here");
        };
    });
    auto* player =
        static_cast<AnimationManagerDemo*>(addPlayer(PlayerKind::Demo, e, {tweenStep(0.25f)}));
    player->objectsToActive = {EntityRef(shown)};
    player->destroyOnComplete = true;
    // Stops at the update that shows the entity, so the log is read before the next update, after
    // which the player is gone; the limit of 8 keeps a failure from looping forever.
    for (int i = 0; i < 8 && !shown->activeSelf(); ++i) step();
    EXPECT_EQ(logged, (Lines{"shown:awake", "shown:enable", "shown:player here"}));
    step();
    EXPECT_EQ(scene.find("Kitten"), nullptr);
}

TEST_F(SequencingTest, AnEmptyListStartsNothing) {
    Component* player = addPlayer(PlayerKind::Demo, element("Kitten"), {});
    runUntil(1);
    // An empty list is neither run nor ended: check stays true and x stays 0.
    EXPECT_TRUE(stateOf(player).check);
    EXPECT_EQ(stateOf(player).x, 0);
}

// A scene played through the simulator: a button's click replays a rewinding list whose one step
// moves the kitten 100 canvas units to the right of where it stands.
TEST(SequencePlayerScene, EachClickReplaysARewoundList) {
    TempContent content;
    content.write("build.json", {{"scenes", {"scenes/Play.json"}}});
    // The button is 600 units left of the centre and 300 below it, or 400 and 200 pixels: (240,
    // 160). addPosition makes the step relative, so each replay adds another 100. Star starts
    // inactive and appears when the list first ends.
    content.write("scenes/Play.json", json::parse(R"({"entities": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "EventSystem", "components": [{"type": "PointerEventSystem"}]},
        {"name": "Canvas",
         "components": [{"type": "Canvas", "camera": "Main Camera"}, {"type": "UiRect"}],
         "children": [
            {"name": "Kitten", "components": [
                {"type": "UiRect"}, {"type": "Image"},
                {"type": "AnimationManagerDemo", "Play": true, "infinityPlay": true,
                 "objectsToActive": ["Canvas/Star"],
                 "al": [{"checkDot": true, "addPosition": true, "position": [100, 0],
                         "durationDot": 0.5,
                         "scale": [1, 1]}]}]},
            {"name": "Button", "components": [
                {"type": "UiRect", "anchoredPosition": [-600, -300]}, {"type": "Image"},
                {"type": "PointerInput", "pointerClick": [
                    {"target": "Canvas/Kitten", "call": "AnimationManagerDemo.CallPlayTrue",
                     "argument": "Canvas/Kitten"}]}]},
            {"name": "Star", "active": false}
         ]}
    ]})"));
    // The button is at (240, 160) on the 1280 x 720 screen.
    const json input = json::parse(R"({
        "seconds": 5,
        "events": [
            {"at": 2.0, "do": "pointerDown", "x": 240, "y": 160}, {"at": 2.05, "do": "pointerUp"},
            {"at": 3.0, "do": "pointerDown", "x": 240, "y": 160}, {"at": 3.05, "do": "pointerUp"}
        ],
        "probes": [
            {"at": 1.0, "every": 1.0, "entity": "Canvas/Kitten", "component": "UiRect",
             "field": "anchoredPosition"},
            {"at": 1.0, "entity": "Canvas/Kitten", "component": "AnimationManagerDemo",
             "field": "Play"},
            {"at": 1.0, "entity": "Canvas/Star", "field": "active"}
        ]
    })");
    auto sim = simulate(input, content.root());
    ASSERT_NE(sim, nullptr);
    const json& trace = sim->run();
    std::vector<float> x;
    std::vector<json> other;
    // The position is probed each second and the other two fields once, so the values are split by
    // field name.
    for (const json& p : eventsOf(trace, "probe")) {
        if (p["field"] == "anchoredPosition")
            x.push_back(p["value"][0].get<float>());
        else
            other.push_back(p["value"]);
    }
    ASSERT_EQ(x.size(), 5u);
    // The clicks are pressed at 2 and 3 s and released 0.05 s later: at 2 s the kitten still
    // stands at 100, and each 0.5 s step is over by the next whole second. No click follows the
    // second, so 300 repeats.
    const std::vector<float> expected{100, 100, 200, 300, 300};  // at 1, 2, 3, 4, 5 s
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(x[i], expected[i], 1e-3f) << "at " << i + 1 << " s";
    // Play is false again though infinityPlay is set: the list has rewound and waits for a call.
    // The second value is Star, shown by the first end.
    EXPECT_EQ(other, (std::vector<json>{false, true}));
}

}  // namespace
}  // namespace pimpo::test
