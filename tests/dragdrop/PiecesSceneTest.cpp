// The pieces in scene files, played through the simulator the way a child plays: a tray piece
// let go back into its laid-out tray, then carried onto its outline; a plain piece touching a
// kitten while still under the finger.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// A 1280 x 720 screen over a 1920 x 1080 canvas: one pixel is 1.5 canvas units and the canvas
// origin is the screen's centre (640, 360). `children` go onto the canvas, which carries a
// MainCanvas for the bindings.
json sceneWith(json children) {
    json canvas = json::parse(R"({"name": "Canvas", "components": [
        {"type": "Canvas", "camera": "Main Camera"}, {"type": "UiRect"}, {"type": "MainCanvas"}]})");
    canvas["children"] = std::move(children);
    return {{"entities",
             {json::parse(R"({"name": "Main Camera", "position": [0, 0, -10],
                              "components": [{"type": "Camera"}]})"),
              json::parse(R"({"name": "EventSystem",
                              "components": [{"type": "PointerEventSystem"}]})"),
              std::move(canvas)}}};
}

// Drag and drop bindings of a piece at `path` run by `script`.
json pointerInput(const std::string& path, const std::string& script) {
    json drag = json::array({{{"target", path}, {"call", script + ".Drag"}}});
    return {{"type", "PointerInput"},
            {"beginDrag", drag},
            {"drag", drag},
            {"endDrag", json::array({{{"target", path}, {"call", script + ".Drop"}}})}};
}

class PiecesScene : public ::testing::Test {
protected:
    // The probes' values by "entity component.field@time".
    std::map<std::string, json> run(const json& scene, json input) {
        content.write("build.json", {{"scenes", {"scenes/Play.json"}}});
        content.write("scenes/Play.json", scene);
        auto sim = simulate(input, content.root());
        if (!sim) return {};
        return probesByKey(sim->run());
    }
    static void probe(json& input, double at, const char* entity, const char* component,
                      const char* field) {
        input["probes"].push_back(probeAt(at, entity, component, field));
    }
    static void expectAt(const json& value, float x, float y, float eps = 0.01f) {
        ASSERT_TRUE(value.is_array()) << value;
        EXPECT_NEAR(value[0].get<float>(), x, eps);
        EXPECT_NEAR(value[1].get<float>(), y, eps);
    }
    TempContent content;
};

// A tray at (0, -400) laid out from its left padding: 150-unit pieces 20 apart, slot centres at
// x -345, -175, -5. Each piece is transparent in the tray and shows its icon; carried, it goes
// onto the picture at (0, 200), whose outlines are where the pieces land.
json trayScene() {
    json tray = json::parse(R"({"name": "Tray", "components": [
        {"type": "UiRect", "anchoredPosition": [0, -400], "sizeDelta": [900, 200]},
        {"type": "Image", "color": [0.9, 0.8, 0.6, 1]},
        {"type": "HorizontalLayout", "spacing": 20, "paddingLeft": 30}]})");
    for (const char* name : {"Apple", "Pear", "Cherry"}) {
        const std::string path = std::string("Canvas/Tray/") + name;
        std::string tag = name;
        tag[0] = char(tag[0] - 'A' + 'a');
        json piece{{"name", name},
                   {"components",
                    {json::parse(R"({"type": "UiRect", "anchoredPosition": [0, 0],
                                     "sizeDelta": [150, 150]})"),
                     json::parse(R"({"type": "Image", "color": [1, 1, 1, 0]})"),
                     json::parse(R"({"type": "BoxTrigger"})"),
                     pointerInput(path, "Drag_And_Drop"),
                     {{"type", "Drag_And_Drop"},
                      {"tag", tag},
                      {"Canvas_Drag", "Canvas"},
                      {"enableParent", true},
                      {"parentOnDrag", "Canvas/Picture"},
                      {"scroll", "Canvas/Tray"},
                      {"shadow", "Canvas/Picture/" + std::string(name) + "Outline"},
                      {"ChangeSprite", "sprites/" + tag + "_done.png"},
                      {"obj", path + "/Icon"},
                      {"objDropPosition", {0, 0}},
                      {"events",
                       {{{"target", "Canvas"},
                         {"call", "MainCanvas.ActiveEntity"},
                         {"argument", "Canvas/Placed"}}}}}}},
                   {"children", {json::parse(R"({"name": "Icon", "components": [
                        {"type": "UiRect", "anchoredPosition": [30, 30], "sizeDelta": [120, 120]},
                        {"type": "Image"}]})")}}};
        tray["children"].push_back(std::move(piece));
    }
    json picture = json::parse(R"({"name": "Picture", "components": [
        {"type": "UiRect", "anchoredPosition": [0, 200], "sizeDelta": [800, 400]}],
        "children": [
          {"name": "AppleOutline", "tag": "apple", "components": [
            {"type": "UiRect", "anchoredPosition": [-250, 0], "sizeDelta": [200, 250]},
            {"type": "Image"}, {"type": "BoxTrigger"}]},
          {"name": "PearOutline", "tag": "pear", "components": [
            {"type": "UiRect", "anchoredPosition": [200, 0], "sizeDelta": [200, 250]},
            {"type": "Image"}, {"type": "BoxTrigger"}]},
          {"name": "CherryOutline", "tag": "cherry", "components": [
            {"type": "UiRect", "anchoredPosition": [0, 100], "sizeDelta": [200, 250]},
            {"type": "Image"}, {"type": "BoxTrigger"}]}]})");
    json placed = json::parse(R"({"name": "Placed", "active": false,
                                  "components": [{"type": "UiRect"}]})");
    return sceneWith({tray, picture, placed});
}

TEST_F(PiecesScene, ATrayPieceLetGoGoesBackFirstIntoItsTrayAndOnItsOutlineStaysThere) {
    // The pear (slot 2, at (523.3, 93.3) px) is carried away and let go far from its outline at
    // 0.8 s; then carried from its new first slot (410, 93.3) onto its outline and let go.
    json input = json::parse(R"({"seconds": 3, "events": [
        {"at": 0.5, "do": "drag", "from": [523.3333, 93.3333], "to": [1000, 250], "duration": 0.3},
        {"at": 1.5, "do": "drag", "from": [410, 93.3333], "to": [773.3333, 426.6667],
         "duration": 0.4}]})");
    probe(input, 0.7, "Canvas/Picture/Pear", "", "exists");
    probe(input, 0.7, "Canvas/Picture/Pear/Icon", "", "active");
    probe(input, 0.7, "Canvas/Picture/Pear", "UiRect", "sizeDelta");  // the outline's
    probe(input, 0.7, "Canvas/Picture/Pear", "Image", "color");
    for (const char* name : {"Canvas/Tray/Pear", "Canvas/Tray/Apple"}) {
        probe(input, 0.7, name, "UiRect", "anchoredPosition");
        probe(input, 1.2, name, "UiRect", "anchoredPosition");
    }
    probe(input, 1.2, "Canvas/Tray/Pear", "", "siblingIndex");
    probe(input, 1.2, "Canvas/Tray/Pear", "UiRect", "sizeDelta");
    probe(input, 1.2, "Canvas/Tray/Pear", "Image", "color");
    probe(input, 1.2, "Canvas/Tray/Pear/Icon", "", "active");
    probe(input, 1.2, "Canvas/Tray/Pear/Icon", "UiRect", "anchoredPosition");
    probe(input, 1.2, "Canvas/Placed", "", "active");
    probe(input, 0.7, "Canvas/Tray/Cherry", "UiRect", "anchoredPosition");
    probe(input, 2.8, "Canvas/Picture/Pear", "UiRect", "anchoredPosition");
    probe(input, 2.8, "Canvas/Picture/Pear", "Image", "color");
    probe(input, 2.8, "Canvas/Tray/Pear", "", "exists");
    probe(input, 2.8, "Canvas/Picture/Pear", "Image", "sprite");
    probe(input, 2.8, "Canvas/Picture/Pear", "PointerInput", "enabled");
    probe(input, 2.8, "Canvas/Picture/Pear", "Drag_And_Drop", "enabled");
    probe(input, 2.8, "Canvas/Placed", "", "active");
    auto seen = run(trayScene(), input);

    // Carried: out of the tray, which closes up; shown at the outline's size, its icon hidden.
    EXPECT_EQ(seen["Canvas/Picture/Pear .exists@0.70"], true);
    EXPECT_EQ(seen["Canvas/Picture/Pear/Icon .active@0.70"], false);
    expectAt(seen["Canvas/Picture/Pear UiRect.sizeDelta@0.70"], 200, 250);
    EXPECT_FLOAT_EQ(seen["Canvas/Picture/Pear Image.color@0.70"][3].get<float>(), 1);
    expectAt(seen["Canvas/Tray/Apple UiRect.anchoredPosition@0.70"], -345, 0);
    expectAt(seen["Canvas/Tray/Cherry UiRect.anchoredPosition@0.70"], -175, 0);
    // Let go: first in the tray, its tray size exactly, transparent, its icon back at (0, 0).
    EXPECT_EQ(seen["Canvas/Tray/Pear .siblingIndex@1.20"], 0);
    expectAt(seen["Canvas/Tray/Pear UiRect.anchoredPosition@1.20"], -345, 0);
    expectAt(seen["Canvas/Tray/Apple UiRect.anchoredPosition@1.20"], -175, 0);
    EXPECT_EQ(seen["Canvas/Tray/Pear UiRect.sizeDelta@1.20"], json({150, 150}));
    EXPECT_FLOAT_EQ(seen["Canvas/Tray/Pear Image.color@1.20"][3].get<float>(), 0);
    EXPECT_EQ(seen["Canvas/Tray/Pear/Icon .active@1.20"], true);
    EXPECT_EQ(seen["Canvas/Tray/Pear/Icon UiRect.anchoredPosition@1.20"], json({0, 0}));
    EXPECT_EQ(seen["Canvas/Placed .active@1.20"], false);
    // Onto its outline: accepted under the finger, it slides there in 0.3 s and stays; the
    // release that followed did not send it back.
    expectAt(seen["Canvas/Picture/Pear UiRect.anchoredPosition@2.80"], 200, 0);
    EXPECT_EQ(seen["Canvas/Tray/Pear .exists@2.80"], false);
    EXPECT_FLOAT_EQ(seen["Canvas/Picture/Pear Image.color@2.80"][3].get<float>(), 1);
    EXPECT_EQ(seen["Canvas/Picture/Pear Image.sprite@2.80"], "sprites/pear_done.png");
    EXPECT_EQ(seen["Canvas/Picture/Pear PointerInput.enabled@2.80"], false);
    EXPECT_EQ(seen["Canvas/Picture/Pear Drag_And_Drop.enabled@2.80"], false);
    EXPECT_EQ(seen["Canvas/Placed .active@2.80"], true);
}

TEST_F(PiecesScene, APlainPieceTouchingItsTargetRunsEventsUnderTheFingerAndStillSpringsHome) {
    // The treat at (-400, 0) is carried 100 units above the finger over the kitten at (300, 0),
    // held there, taken on to the right and let go.
    json treat{{"name", "Treat"},
               {"components",
                {json::parse(R"({"type": "UiRect", "anchoredPosition": [-400, 0],
                                 "sizeDelta": [120, 120]})"),
                 json::parse(R"({"type": "Image"})"),
                 json::parse(R"({"type": "BoxTrigger"})"),
                 pointerInput("Canvas/Treat", "DragAndDropMain"),
                 {{"type", "DragAndDropMain"},
                  {"tag", "kitten"},
                  {"defaultInitialPos", true},
                  {"CanvasDrag", "Canvas"},
                  {"events",
                   {{{"target", "Canvas"},
                     {"call", "MainCanvas.ActiveEntity"},
                     {"argument", "Canvas/Happy"}}}}}}}};
    json kitten = json::parse(R"({"name": "Kitten", "tag": "kitten", "components": [
        {"type": "UiRect", "anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
        {"type": "BoxTrigger"}]})");
    json happy = json::parse(R"({"name": "Happy", "active": false,
                                 "components": [{"type": "UiRect"}]})");
    // Finger at (840, 293.33) px = (300, -100) units puts the treat on the kitten.
    json input = json::parse(R"({"seconds": 1.5, "events": [
        {"at": 0.2, "do": "pointerDown", "x": 373.3333, "y": 360},
        {"at": 0.3, "do": "pointerMove", "x": 600, "y": 320},
        {"at": 0.4, "do": "pointerMove", "x": 840, "y": 293.3333},
        {"at": 0.8, "do": "pointerMove", "x": 1100, "y": 293.3333},
        {"at": 1.0, "do": "pointerUp"}]})");
    probe(input, 0.6, "Canvas/Happy", "", "active");
    probe(input, 0.6, "Canvas/Treat", "UiRect", "anchoredPosition");
    probe(input, 0.9, "Canvas/Treat", "UiRect", "anchoredPosition");
    probe(input, 1.01, "Canvas/Treat", "UiRect", "anchoredPosition");
    auto seen = run(sceneWith({treat, kitten, happy}), input);
    EXPECT_EQ(seen["Canvas/Happy .active@0.60"], true);
    expectAt(seen["Canvas/Treat UiRect.anchoredPosition@0.60"], 300, 0, 0.1f);
    expectAt(seen["Canvas/Treat UiRect.anchoredPosition@0.90"], 690, 0, 0.1f);
    expectAt(seen["Canvas/Treat UiRect.anchoredPosition@1.02"], -400, 0);  // at once
}

}  // namespace
}  // namespace pimpo::test
