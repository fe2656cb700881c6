// AnimationPro: entries started by name, by a child count and by contact, and the drag that
// holds the object above the finger.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "tests/sequencing/SequencingFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// CallByName can start the entry only when `triggered` is set. The numbers given to tweenStep tell
// afterwards, through marksOf, which entry's steps completed.
someAnimation entryNamed(const char* name, bool triggered, std::vector<all> steps) {
    someAnimation e;
    if (triggered) e.Trigger();
    e.name = name;
    e.al = std::move(steps);
    return e;
}

TEST_F(SequencingTest, CallByNamePlaysATriggeredEntryOnceEachTime) {
    auto* pro = scene.addComponent<AnimationPro>(*element("Panel"));
    pro->someAnimation = {entryNamed("start", true, {tweenStep(0.25f, 1), tweenStep(0.25f, 1)}),
                          entryNamed("start", false, {tweenStep(0.25f, 2)}),
                          entryNamed("end", true, {tweenStep(0.25f, 3)})};
    runUntil(1);
    EXPECT_TRUE(marked.empty());

    pro->CallByName("start");
    runUntil(3);
    EXPECT_EQ(marksOf(1).size(), 2u);
    // The entry has ended and its request is cleared, while the object is back at x 0 with check
    // true: that state lets the same call play it again below, taking mark 1 from 2 to 4.
    const someAnimation& start = pro->someAnimation[0];
    EXPECT_TRUE(start.isEnd);
    EXPECT_FALSE(start.playOnStart);
    EXPECT_EQ(pro->x, 0);  // rewound
    EXPECT_TRUE(pro->check);

    pro->CallByName("start");
    runUntil(5);
    EXPECT_EQ(marksOf(1).size(), 4u);
    pro->CallByName("nothing");
    pro->CallByName("end");
    runUntil(7);
    EXPECT_EQ(marksOf(3).size(), 1u);
    EXPECT_TRUE(marksOf(2).empty());  // not a triggered entry
}

TEST_F(SequencingTest, ALoopingRequestWinsTheSelectionForever) {
    auto* pro = scene.addComponent<AnimationPro>(*element("Panel"));
    pro->someAnimation = {entryNamed("idle", true, {tweenStep(0.25f, 1)}),
                          entryNamed("poke", true, {tweenStep(0.25f, 2)})};
    // The looping entry is requested before the first update and stays selected after each play,
    // so "poke", asked for at 1 s, never gets its turn. At most 24 plays of 0.25 s fit in 6 s; 8
    // is a loose lower limit.
    pro->someAnimation[0].loop = true;
    pro->someAnimation[0].playOnStart = true;
    runUntil(1);
    pro->CallByName("poke");
    runUntil(6);
    EXPECT_GE(marksOf(1).size(), 8u);
    EXPECT_TRUE(marksOf(2).empty());
}

TEST_F(SequencingTest, AChildCountEntryPlaysOnceAndEndsTheObject) {
    Entity* container = scene.createEntity("Container");
    Entity* shown = scene.createEntity("Shown");
    shown->setActive(false);
    auto* pro = scene.addComponent<AnimationPro>(*element("Panel"));
    // No name and no trigger, so only the child count can start it. The list below takes a copy,
    // so the entry must be complete before it is put there.
    someAnimation counted = entryNamed("", false, {tweenStep(0.5f, 1)});
    counted.ChildCount();
    counted.countObj = EntityRef(container);
    counted.ifChildCount = 2;
    counted.objectToActive = {EntityRef(shown)};
    pro->someAnimation = {counted, entryNamed("again", true, {tweenStep(0.25f, 2)})};

    scene.createEntity("One", container);
    runUntil(1);
    EXPECT_FALSE(shown->activeSelf());
    scene.createEntity("Two", container);
    // One update after the second child arrives the list is already applied: it acts when the
    // entry starts, not when its 0.5 s step ends.
    step();
    EXPECT_TRUE(shown->activeSelf());  // as soon as the count holds
    runUntil(3);
    EXPECT_EQ(marksOf(1).size(), 1u);  // once, though the count still holds
    // An ended count entry closes the whole object: check stays false and a triggered entry asked
    // for by name no longer plays.
    pro->CallByName("again");
    runUntil(5);
    EXPECT_TRUE(marksOf(2).empty());
    EXPECT_FALSE(pro->check);
}

// A 1280 x 720 screen over a 1920 x 1080 canvas: one pixel is 1.5 canvas units and the canvas
// origin is the screen's centre (640, 360).
json pointerScene(json pieceEntry, json extraChildren = json::array()) {
    // The piece's pointer events call back into its own AnimationPro: press, drag and release each
    // go to one method. Its home is its starting place, (-300, 0), which on screen is (440, 360).
    json piece = json::parse(R"({"name": "Piece", "components": [
        {"type": "UiRect", "anchoredPosition": [-300, 0], "sizeDelta": [150, 150]},
        {"type": "Image"}, {"type": "BoxTrigger"},
        {"type": "PointerInput",
         "pointerDown": [{"target": "Canvas/Piece", "call": "AnimationPro.PointerDown"}],
         "drag": [{"target": "Canvas/Piece", "call": "AnimationPro.Drag"}],
         "endDrag": [{"target": "Canvas/Piece", "call": "AnimationPro.Drop"}]},
        {"type": "AnimationPro", "defaultInitialPos": true, "Canvas_Drag": "Canvas"}]})");
    // Index 4 is the AnimationPro in the list above; a component added before it would shift the
    // index.
    piece["components"][4]["someAnimation"] = json::array({std::move(pieceEntry)});
    json plate = json::parse(R"({"name": "Plate", "tag": "plate", "components": [
        {"type": "UiRect", "anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
        {"type": "BoxTrigger"}]})");
    json canvas = json::parse(R"({"name": "Canvas", "components": [
        {"type": "Canvas", "camera": "Main Camera"}, {"type": "UiRect"}]})");
    // The order sets the sibling indices: piece 0, plate 1, then the extras. A dragged piece that
    // moves to the front is recognised by its index changing.
    canvas["children"] = json::array({piece, plate});
    for (json& c : extraChildren) canvas["children"].push_back(std::move(c));
    return {
        {"entities",
         {json::parse(
              R"({"name": "Main Camera", "position": [0, 0, -10],
                  "components": [{"type": "Camera"}]})"),
          json::parse(R"({"name": "EventSystem", "components": [{"type": "PointerEventSystem"}]})"),
          std::move(canvas)}}};
}

// The entry a contact with the plate starts: the piece goes to the shelf at (-500, 300), its new
// home.
json plateEntry() {
    // The name equals the plate's tag, which is how a contact finds the entry. The step's position
    // and newInitial are the same point, so the piece ends its step already at home.
    return json::parse(
        R"({"trigger": true, "name": "plate", "newInitialPos": true, "newInitial": [-500, 300],
        "al": [{"checkDot": true, "position": [-500, 300], "durationDot": 0.5,
                "scale": [1, 1]}]})");
}

// Plays a scene through the simulator from a temporary content folder, which lives as long as the
// fixture, and hands back the probed values.
class PieceScene : public ::testing::Test {
protected:
    // The probes' values by "entity component.field@time".
    std::map<std::string, json> run(const json& scene, json input) {
        content.write("build.json", {{"scenes", {"scenes/Play.json"}}});
        content.write("scenes/Play.json", scene);
        auto sim = simulate(input, content.root());
        // With no simulator the map is empty; looking up a key then gives a null value, which the
        // checks report as a failure instead of crashing.
        if (!sim) return {};
        return probesByKey(sim->run());
    }
    static void expectAt(const json& value, Vec2 expected) {
        // Stops before value[0] is read from something that is not an array. It leaves only this
        // helper, so the calling test goes on to its next check.
        ASSERT_TRUE(value.is_array()) << value;
        EXPECT_NEAR(value[0].get<float>(), expected.x, 0.01f);
        EXPECT_NEAR(value[1].get<float>(), expected.y, 0.01f);
    }
    TempContent content;
};

TEST_F(PieceScene, DraggedAHundredUnitsAboveTheFingerAndSpringsBackOnRelease) {
    // The press lands on the piece's centre. With y growing upwards, (520, 300) is (-120, -60)
    // pixels from the centre of the screen, or (-180, -90) canvas units, and the 100 units on top
    // put the piece at (-180, 10).
    json input = json::parse(R"({"seconds": 1, "events": [
        {"at": 0.2, "do": "pointerDown", "x": 440, "y": 360},
        {"at": 0.3, "do": "pointerMove", "x": 440, "y": 400},
        {"at": 0.4, "do": "pointerMove", "x": 500, "y": 400},
        {"at": 0.5, "do": "pointerMove", "x": 520, "y": 300},
        {"at": 0.7, "do": "pointerUp"}]})");
    for (double at : {0.45, 0.6, 0.75, 0.85})
        input["probes"].push_back(probeAt(at, "Canvas/Piece", "UiRect", "anchoredPosition"));
    input["probes"].push_back(probeAt(0.6, "Canvas/Piece", "", "siblingIndex"));
    auto seen = run(pointerScene(plateEntry()), input);
    // Finger at (500, 400) px = (-210, 60) canvas units; at (520, 300) px = (-180, -90).
    expectAt(seen["Canvas/Piece UiRect.anchoredPosition@0.45"], {-210, 160});
    expectAt(seen["Canvas/Piece UiRect.anchoredPosition@0.60"], {-180, 10});
    EXPECT_EQ(seen["Canvas/Piece .siblingIndex@0.60"], 1);  // drawn on top of the plate
    const json& halfway = seen["Canvas/Piece UiRect.anchoredPosition@0.75"];
    ASSERT_TRUE(halfway.is_array());
    EXPECT_LT(halfway[0].get<float>(), -180);  // on its way home, not there yet
    EXPECT_GT(halfway[0].get<float>(), -300);
    expectAt(seen["Canvas/Piece UiRect.anchoredPosition@0.85"], {-300, 0});
}

// The second press, at (306.67, 560), is 333.33 pixels left of the centre and 200 above it: (-500,
// 300), the new home. The last move, to (400, 500), is (-360, 210) in canvas units, and 100 above
// that gives the (-360, 310) expected at 1.75 s.
TEST_F(PieceScene, ContactWithATaggedAreaPlaysTheEntryAndLocksThePieceUntilItEnds) {
    // Onto the plate: finger at (840, 293.33) px puts the piece at (300, 0). Then the finger goes
    // on moving and lifts; later a new press drags the piece from its new home and lets go.
    json input = json::parse(R"({"seconds": 2.2, "events": [
        {"at": 0.2, "do": "pointerDown", "x": 440, "y": 360},
        {"at": 0.3, "do": "pointerMove", "x": 460, "y": 360},
        {"at": 0.4, "do": "pointerMove", "x": 840, "y": 293.3333},
        {"at": 0.5, "do": "pointerMove", "x": 700, "y": 500},
        {"at": 0.6, "do": "pointerUp"},
        {"at": 1.5, "do": "pointerDown", "x": 306.6667, "y": 560},
        {"at": 1.6, "do": "pointerMove", "x": 330, "y": 560},
        {"at": 1.7, "do": "pointerMove", "x": 400, "y": 500},
        {"at": 1.8, "do": "pointerUp"}]})");
    // 0.45 is inside the 0.5 s step that the contact at 0.4 starts, 1.2 well after it: the area
    // and the pointer input are off and then on again, while drag_check stays false until a new
    // press.
    for (double at : {0.45, 1.2}) {
        input["probes"].push_back(probeAt(at, "Canvas/Piece", "BoxTrigger", "enabled"));
        input["probes"].push_back(probeAt(at, "Canvas/Piece", "PointerInput", "enabled"));
        input["probes"].push_back(probeAt(at, "Canvas/Piece", "AnimationPro", "drag_check"));
    }
    for (double at : {0.55, 0.65, 1.2, 1.75, 2.0})
        input["probes"].push_back(probeAt(at, "Canvas/Piece", "UiRect", "anchoredPosition"));
    input["probes"].push_back(probeAt(1.2, "Canvas/Piece", "AnimationPro", "coll"));
    auto seen = run(pointerScene(plateEntry()), input);

    EXPECT_EQ(seen["Canvas/Piece BoxTrigger.enabled@0.45"], false);
    EXPECT_EQ(seen["Canvas/Piece PointerInput.enabled@0.45"], false);
    EXPECT_EQ(seen["Canvas/Piece AnimationPro.drag_check@0.45"], false);
    // The entry plays from where the piece stands: neither the finger nor the release move it.
    const json& playing = seen["Canvas/Piece UiRect.anchoredPosition@0.55"];
    ASSERT_TRUE(playing.is_array());
    EXPECT_LT(playing[0].get<float>(), 300);
    EXPECT_GT(playing[0].get<float>(), -500);
    EXPECT_GT(playing[1].get<float>(), 0);
    expectAt(seen["Canvas/Piece UiRect.anchoredPosition@1.20"], {-500, 300});
    EXPECT_EQ(seen["Canvas/Piece BoxTrigger.enabled@1.20"], true);
    EXPECT_EQ(seen["Canvas/Piece PointerInput.enabled@1.20"], true);
    EXPECT_EQ(seen["Canvas/Piece AnimationPro.drag_check@1.20"], false);
    EXPECT_EQ(seen["Canvas/Piece AnimationPro.coll@1.20"], "Canvas/Plate");
    // Draggable again after the next press; the drop now goes to the new home.
    expectAt(seen["Canvas/Piece UiRect.anchoredPosition@1.75"], {-360, 310});
    expectAt(seen["Canvas/Piece UiRect.anchoredPosition@2.00"], {-500, 300});
}

// One row of extra entry members and the state of the two entities at 0.7 s. Flags without
// "advanced" change nothing; with it they act on the touched fork, or on the spoon when
// anotherObject redirects them.
struct TouchCase {
    const char* name;
    const char* entry;  // members of the plate entry beyond its name and steps
    bool forkThere, forkActive, forkArea, spoonActive;  // at 0.7 s
};
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchedEntity : public PieceScene, public ::testing::WithParamInterface<TouchCase> {};

// A fork tagged "plate" lies on the piece from the start; the entry lasts a second.
TEST_P(TouchedEntity, AdvancedEntriesActOnIt) {
    const TouchCase& c = GetParam();
    // The step lasts 1 s and the last probes are at 0.7 s, so what they see was not done by the
    // end of the entry.
    json entry = json::parse(R"({"trigger": true, "name": "plate",
        "al": [{"checkDot": true, "offPosition": true, "durationDot": 1, "scale": [1, 1]}]})");
    entry.update(json::parse(c.entry));
    // The fork shares the piece's centre, so they touch without a drag. The plate does not
    // interfere: the piece reaches from x -375 to -225 and the plate starts at 200.
    json extra = json::parse(R"([
        {"name": "Fork", "tag": "plate", "components": [
            {"type": "UiRect", "anchoredPosition": [-300, 0], "sizeDelta": [50, 50]},
            {"type": "BoxTrigger"}]},
        {"name": "Spoon", "components": [{"type": "UiRect"}]}])");
    json input{{"seconds", 0.8}};
    // The early probe expects the fork in all rows: with destroyTime 0.5 it is still there at 0.3
    // s and gone at 0.7 s.
    input["probes"] = {probeAt(0.3, "Canvas/Fork", "", "exists"),
                       probeAt(0.7, "Canvas/Fork", "", "exists"),
                       probeAt(0.7, "Canvas/Fork", "", "active"),
                       probeAt(0.7, "Canvas/Fork", "BoxTrigger", "enabled"),
                       probeAt(0.7, "Canvas/Spoon", "", "active"),
                       probeAt(0.7, "Canvas/Piece", "AnimationPro", "check")};
    auto seen = run(pointerScene(entry, extra), input);
    EXPECT_EQ(seen["Canvas/Fork .exists@0.30"], true);
    EXPECT_EQ(seen["Canvas/Fork .exists@0.70"], json(c.forkThere));
    // A destroyed fork has no active flag or area to read, so that row's forkActive and forkArea
    // are not compared.
    if (c.forkThere) {
        EXPECT_EQ(seen["Canvas/Fork .active@0.70"], c.forkActive);
        EXPECT_EQ(seen["Canvas/Fork BoxTrigger.enabled@0.70"], c.forkArea);
    }
    EXPECT_EQ(seen["Canvas/Spoon .active@0.70"], c.spoonActive);
    EXPECT_EQ(seen["Canvas/Piece AnimationPro.check@0.70"], false);  // the entry is playing
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Flags, TouchedEntity,
    ::testing::Values(
        //        name, entry, fork there / active / area enabled, spoon active
        TouchCase{"NotAdvanced", R"({"destroyCollidedObj": true, "offCollidedObj": true})",
                  true, true, true, true},
        TouchCase{"DestroyedHalfASecondLater",
                  R"({"advanced": true, "destroyCollidedObj": true, "destroyTime": 0.5})",
                  false, false, false, true},
        TouchCase{"Deactivated", R"({"advanced": true, "offCollidedObj": true})",
                  true, false, true, true},
        TouchCase{"AreaDisabled", R"({"advanced": true, "offCollidedBoxCollider": true})",
                  true, true, false, true},
        TouchCase{"AnotherEntityInstead", R"({"advanced": true, "anotherObject": true,
                  "anotherEntity": "Canvas/Spoon", "offCollidedObj": true})",
                  true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace pimpo::test
