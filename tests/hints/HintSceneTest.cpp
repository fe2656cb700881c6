// Hints played through the simulator the way a child meets them: the idle countdown, the lengths
// of the hints, pressing a tap-hinted button and placing pieces by dragging them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

constexpr double kDt = 1.0 / 64;  // exact in binary, so frame times add up exactly

json node(const std::string& name, json components, json children = json::array()) {
    json e{{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) e["children"] = std::move(children);
    return e;
}

json rect(Vec2 at, float size = 150) {
    return {{"type", "UiRect"}, {"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {size, size}}};
}

json press(const std::vector<std::string>& calls) {
    json list = json::array();
    for (const std::string& c : calls) {
        const size_t colon = c.find(' ');
        json b{{"target", colon == std::string::npos ? "Hint" : c.substr(0, colon)},
               {"call", colon == std::string::npos ? c : c.substr(colon + 1)}};
        list.push_back(b);
    }
    return list;
}

// A 1280 x 720 screen over a 1920 x 1080 canvas: one pixel is 1.5 canvas units and the canvas
// origin is the screen's centre (640, 360). Piece at (-450, 0) is (340, 360) px; ButtonA at
// (-300, -350) is (440, 126.67) px; ButtonB at (300, -350) is (840, 126.67) px.
json hintScene(const json& hintOverrides, json pieces = nullptr) {
    json piece = node("Piece", {rect({-450, 0}),
                                {{"type", "Image"}},
                                {{"type", "PointerInput"},
                                 {"pointerDown", press({"Hint.PauseTimer", "Hint.OffHint"})}}});
    json buttonA = node(
        "ButtonA", {rect({-300, -350}),
                    {{"type", "Image"}},
                    {{"type", "PointerInput"}, {"pointerDown", press({"Hint.thisEntityNull"})}}});
    json buttonB =
        node("ButtonB",
             {rect({300, -350}),
              {{"type", "Image"}},
              {{"type", "PointerInput"}, {"pointerDown", press({"Arrows HintArrow.CallArrow"})}}});
    buttonB["components"][2]["pointerDown"][0]["argument"] = "b";
    const json hidden = {{"type", "Image"}, {"color", {1, 1, 1, 0}}, {"raycastTarget", false}};
    json children = {piece, node("Place", {rect({450, 0}, 200), {{"type", "Image"}}}), buttonA,
                     buttonB};
    if (pieces.is_array()) children = std::move(pieces);
    children.push_back(node("Finger", {rect({0, 0}, 100), hidden}));
    children.push_back(node("Tapper", {rect({0, 0}, 100), hidden}));
    json hint{{"type", "Hint"},
              {"time", 5},
              {"duration", 2},
              {"checkByNull", true},
              {"useFinger", true},
              {"finger", "Canvas/Finger"},
              {"fingerPointer", "Canvas/Tapper"},
              {"clr", {255, 255, 255, 160}},
              {"help", {{{"from", "Canvas/Piece"}, {"to", "Canvas/Place"}, {"Default", true}}}},
              {"helpPointer",
               {{{"obj", "Canvas/ButtonA"}, {"startDistance", {0, -80}}, {"indent", {0, 30}}},
                {{"obj", "Canvas/ButtonB"}, {"startDistance", {0, -80}}, {"indent", {0, 30}}}}}};
    hint.update(hintOverrides);
    json arrows{{"type", "HintArrow"},
                {"finger", "Canvas/Finger"},
                {"duration", 2},
                {"help", {{{"index", "b"}, {"obj", "Canvas/ButtonB"}}}}};
    return {
        {"entities",
         {node("Main Camera", {{{"type", "Camera"}}}),
          node("EventSystem", {{{"type", "PointerEventSystem"}}}),
          node("Canvas", {{{"type", "Canvas"}, {"camera", "Main Camera"}}, {{"type", "UiRect"}}},
               children),
          node("Hint", {hint}), node("Arrows", {arrows})}}};
}

// The times at which the probed flag turns false, and how long each span lasts (-1: to the end).
struct Spans {
    std::vector<double> starts;
    std::vector<double> lengths;
};

class HintSceneTest : public ::testing::Test {
protected:
    json run(const json& scene, json input) {
        content.write("build.json", {{"scenes", {"scenes/Play.json"}}});
        content.write("scenes/Play.json", scene);
        input["dt"] = kDt;
        auto sim = simulate(input, content.root());
        return sim ? sim->run() : json();
    }
    static json probe(const std::string& entity, const std::string& component,
                      const std::string& field, double at, double every = 0) {
        json p{{"at", at}, {"entity", entity}, {"component", component}, {"field", field}};
        if (every > 0) p["every"] = every;
        return p;
    }
    static Spans falseSpans(const json& trace, const std::string& entity) {
        Spans s;
        bool was = true;
        double start = 0;
        for (const json& p : eventsOf(trace, "probe")) {
            if (p["entity"] != entity || p["field"] != "check") continue;
            const bool now = p["value"].get<bool>();
            const double t = p["time"].get<double>();
            if (was && !now) start = t, s.starts.push_back(t);
            if (!was && now) s.lengths.push_back(t - start);
            was = now;
        }
        if (!was) s.lengths.push_back(-1);
        return s;
    }
    static json valueAt(const json& trace, const std::string& entity, const std::string& field,
                        double at) {
        for (const json& p : eventsOf(trace, "probe")) {
            if (p["entity"] == entity && p["field"] == field &&
                std::abs(p["time"].get<double>() - at) < kDt / 2)
                return p["value"];
        }
        return "not probed";
    }
    TempContent content;
};

TEST_F(HintSceneTest, HintsComeAfterTheIdleDelayAndLastTheirDocumentedTimes) {
    struct Case {
        const char* what;
        json hint;
        json events;
        const char* flagOf;  // the entity whose `check` is followed
        std::vector<double> starts;
        double length;
    };
    const json none = json::array();
    const json pressPieceAt3 = json::parse(R"([{"at": 3, "do": "pointerDown", "x": 340, "y": 360},
                        {"at": 3.1, "do": "pointerUp"}])");
    const json pressBTwice = json::parse(R"([{"at": 1, "do": "pointerDown", "x": 840, "y": 126.67},
                        {"at": 1.1, "do": "pointerUp"},
                        {"at": 2, "do": "pointerDown", "x": 840, "y": 126.67},
                        {"at": 2.1, "do": "pointerUp"}])");
    const std::vector<Case> cases = {
        // 0.5 fade in + 2 slide + 0.5 fade out, every 5 s of idleness.
        {"slide", json::object(), none, "Hint", {5, 10, 15}, 3},
        // Pressing the piece restarts the countdown.
        {"paused", json::object(), pressPieceAt3, "Hint", {8, 13}, 3},
        // 0.5 + 2 slide + 2 hop + 0.5.
        {"slide and hop",
         {{"help",
           {{{"from", "Canvas/Piece"},
             {"to", "Canvas/Place"},
             {"Default", true},
             {"Jump", true},
             {"power", 100}}}}},
         none,
         "Hint",
         {5, 10, 15},
         5},
        // A 7 s hint is still running at the attempt at 10 s: that one does nothing.
        {"busy", {{"duration", 6}}, none, "Hint", {5, 15}, 7},
        // The copy slides 2 s and fades 0.3 s.
        {"copy", {{"useFinger", false}}, none, "Hint", {5, 10, 15}, 2.3},
        // 0.5 + 4 x 0.5 + 0.5.
        {"tap", {{"usePointer", true}}, none, "Hint", {5, 10, 15}, 3},
        // 0.3 + 4 x 0.5 + 0.3; the second press comes while it runs.
        {"arrow", {{"time", 100}}, pressBTwice, "Arrows", {1}, 2.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json input{{"seconds", 17.5}, {"events", c.events}};
        input["probes"] = {probe(c.flagOf, c.flagOf == std::string("Hint") ? "Hint" : "HintArrow",
                                 "check", 0, kDt)};
        const Spans s = falseSpans(run(hintScene(c.hint), input), c.flagOf);
        ASSERT_EQ(s.starts.size(), c.starts.size());
        for (size_t i = 0; i < s.starts.size(); ++i) {
            // The countdown and the tweens step by whole frames.
            EXPECT_NEAR(s.starts[i], c.starts[i], kDt + 1e-6) << i;
            if (s.lengths[i] >= 0) {
                EXPECT_NEAR(s.lengths[i], c.length, kDt + 1e-6) << i;
            }
        }
    }
}

TEST_F(HintSceneTest, PressingATapHintedButtonCrossesItOff) {
    for (bool pressA : {false, true}) {
        SCOPED_TRACE(pressA ? "A pressed" : "nothing pressed");
        json input{{"seconds", 6}};
        if (pressA) {
            input["events"] = json::parse(R"([{"at": 1, "do": "pointerDown", "x": 440, "y": 126.67},
                                               {"at": 1.1, "do": "pointerUp"}])");
        }
        input["probes"] = {probe("Canvas/Tapper", "UiRect", "anchoredPosition", 5.25),
                           probe("Canvas/Tapper", "Image", "color", 5.5),
                           probe("Hint", "Hint", "helpPointer", 2)};
        const json trace = run(hintScene({{"usePointer", true}}), input);
        const json at = valueAt(trace, "Canvas/Tapper", "anchoredPosition", 5.25);
        ASSERT_TRUE(at.is_array()) << at;
        EXPECT_NEAR(at[0].get<float>(), pressA ? 300 : -300, 0.01);
        EXPECT_NEAR(at[1].get<float>(), -430, 0.01);
        EXPECT_NEAR(valueAt(trace, "Canvas/Tapper", "color", 5.5)[3].get<float>(), 1, 1e-4);
        const json records = valueAt(trace, "Hint", "helpPointer", 2);
        EXPECT_EQ(records[0]["obj"], pressA ? json(nullptr) : json("Canvas/ButtonA"));
        EXPECT_EQ(records[1]["obj"], "Canvas/ButtonB");
    }
}

// Two pieces dragged onto their places. Each piece is an AnimationPro that, touching its place,
// slides onto it and takes it as its home; pressing a piece also restarts the hint countdown.
json draggablePiece(const std::string& name, Vec2 at, const std::string& place, Vec2 placeAt) {
    const std::string path = "Canvas/" + name;
    json entry{{"trigger", true},
               {"name", place},
               {"newInitialPos", true},
               {"newInitial", {placeAt.x, placeAt.y}},
               {"advanced", true},
               {"offCollidedBoxCollider", true},
               {"al",
                {{{"checkDot", true},
                  {"position", {placeAt.x, placeAt.y}},
                  {"durationDot", 0.25},
                  {"scale", {1, 1}}}}}};
    json input{{"type", "PointerInput"},
               {"pointerDown",
                {{{"target", path}, {"call", "AnimationPro.PointerDown"}},
                 {{"target", "Hint"}, {"call", "Hint.PauseTimer"}}}},
               {"drag", {{{"target", path}, {"call", "AnimationPro.Drag"}}}},
               {"endDrag", {{{"target", path}, {"call", "AnimationPro.Drop"}}}}};
    return node(name, {rect(at),
                       {{"type", "Image"}},
                       {{"type", "BoxTrigger"}},
                       input,
                       {{"type", "AnimationPro"},
                        {"defaultInitialPos", true},
                        {"Canvas_Drag", "Canvas"},
                        {"someAnimation", {entry}}}});
}

TEST_F(HintSceneTest, ByPositionHintsTheNextUnplacedPieceAndStopsOnceAllArePlaced) {
    // Pieces at (-450, 200) and (-450, -200); places at (450, 200) and (450, -200). Dragging to
    // a place's screen point holds the piece 100 units above it, well inside the place.
    const json pieces = {
        draggablePiece("Piece1", {-450, 200}, "place1", {450, 200}),
        draggablePiece("Piece2", {-450, -200}, "place2", {450, -200}),
        node("Place1", {rect({450, 200}, 200), {{"type", "BoxTrigger"}}}),
        node("Place2", {rect({450, -200}, 200), {{"type", "BoxTrigger"}}}),
    };
    json scene = hintScene({{"time", 2},
                            {"duration", 1},
                            {"helpPointer", json::array()},
                            {"checkByNull", false},
                            {"checkByPosition", true},
                            {"help",
                             {{{"from", "Canvas/Piece1"},
                               {"to", "Canvas/Place1"},
                               {"Default", true},
                               {"startDistance", {0, -40}}},
                              {{"from", "Canvas/Piece2"},
                               {"to", "Canvas/Place2"},
                               {"Default", true},
                               {"startDistance", {0, -40}}}}}},
                           pieces);
    scene["entities"][4]["components"][0]["help"] = json::array();  // no buttons here
    scene["entities"][2]["children"][2]["tag"] = "place1";
    scene["entities"][2]["children"][3]["tag"] = "place2";
    json input = json::parse(R"({"seconds": 18, "events": [
        {"at": 4.5, "do": "drag", "from": [340, 493.33], "to": [940, 493.33], "duration": 0.5},
        {"at": 9, "do": "drag", "from": [340, 226.67], "to": [940, 226.67], "duration": 0.5}]})");
    input["probes"] = {probe("Hint", "Hint", "check", 0, kDt),
                       probe("Canvas/Finger", "UiRect", "anchoredPosition", 2.25),
                       probe("Canvas/Finger", "UiRect", "anchoredPosition", 6.75),
                       probe("Canvas/Piece1", "UiRect", "anchoredPosition", 6),
                       probe("Canvas/Finger", "Image", "color", 10.5, 0.25)};
    const json trace = run(scene, input);
    const json piece1 = valueAt(trace, "Canvas/Piece1", "anchoredPosition", 6);
    ASSERT_TRUE(piece1.is_array());
    EXPECT_NEAR(piece1[0].get<float>(), 450, 0.01);  // placed
    // First the first piece; once it is placed, the attempt at 6.5 s passes over it and hints
    // the second one.
    EXPECT_EQ(valueAt(trace, "Canvas/Finger", "anchoredPosition", 2.25), json({-450, 160}));
    EXPECT_EQ(valueAt(trace, "Canvas/Finger", "anchoredPosition", 6.75), json({-450, -240}));
    // A 2 s hint every 2 s of idleness; the presses at 4.5 s and 9 s restart the countdown. Once
    // both are placed, the attempt at 11 s chooses nothing and no hint shows again.
    const Spans s = falseSpans(trace, "Hint");
    const std::vector<double> starts = {2, 4, 6.5, 8.5, 11};
    ASSERT_EQ(s.starts.size(), starts.size());
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(s.starts[i], starts[i], kDt + 1e-6) << i;
    EXPECT_EQ(s.lengths.back(), -1);
    for (const json& p : eventsOf(trace, "probe")) {
        if (p["entity"] == "Canvas/Finger" && p["field"] == "color") {
            EXPECT_EQ(p["value"][3], 0) << p["time"];
        }
    }
}

}  // namespace
}  // namespace pimpo::test
