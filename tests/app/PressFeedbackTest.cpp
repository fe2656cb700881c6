// Feedback the moment a finger touches: pieces grow on press and shrink back on release, buttons
// shrink and darken while held; the drag Scripts do what they did before; the home button and the
// music switch of the game scenes work as the menu's do.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Raycast.h"
#include "tests/support/PressProbes.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

TEST(PressFeedback, EveryDraggablePieceOfTheGamesGrowsWhileHeldAndShrinksBackWhenLetGo) {
    const struct {
        const char* scene;
        const char* piece;
    } cases[] = {
        {"Demo", "Canvas/Play/Treat"},
        {"TidyUp", "Canvas/Ball"},
        {"HintFinger", "Canvas/Pieces/Apple"},
        {"Checklist", "Canvas/Tray/Pieces/Apple"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const Vec2 p = centreIn(c.scene, c.piece);
        // Held still (no drag begins), then let go where it was pressed: a tap.
        json input = {{"scene", c.scene},
                      {"seconds", 2},
                      {"events", {pointer(0.5, "pointerDown", p), pointer(1.0, "pointerUp", p)}},
                      {"probes",
                       {probeAt(0.45, c.piece, "", "scale"), probeAt(0.53, c.piece, "", "scale"),
                        probeAt(0.6, c.piece, "", "scale"), probeAt(0.95, c.piece, "", "scale"),
                        probeAt(1.8, c.piece, "", "scale")}}};
        auto sim = simulate(input, repoContent());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        auto x = [&](double t) {
            const json v = seen(trace, c.piece, "scale", t);
            return v.is_array() ? v[0].get<float>() : -1.0f;
        };
        EXPECT_FLOAT_EQ(x(0.45), 1);
        EXPECT_GT(x(0.53), 1.02f);  // on its way within two frames of the touch
        EXPECT_NEAR(x(0.6), 1.1f, 1e-4);
        EXPECT_NEAR(x(0.95), 1.1f, 1e-4);  // held: stays grown
        // Let go: back to where it rests, or where the tap sends it (the tidy-up tray's slot).
        EXPECT_LT(x(1.8), 1.0001f);
    }
}

// A small build: a piece that snaps onto a half-size outline by distance, with and without the
// feedback. Whatever the feedback did while it was held, the drop leaves the piece as it would
// have been: on the outline, at the outline's scale.
json dropScene(bool feedback) {
    json piece = json::parse(R"({"name": "Piece", "components": [
        {"type": "UiRect", "anchoredPosition": [-400, 0], "sizeDelta": [120, 120]},
        {"type": "Image"},
        {"type": "PointerInput",
         "beginDrag": [{"target": "Canvas/Piece", "call": "DragAndDropByDistance.Drag"}],
         "drag": [{"target": "Canvas/Piece", "call": "DragAndDropByDistance.Drag"}],
         "endDrag": [{"target": "Canvas/Piece", "call": "DragAndDropByDistance.Drop"}]},
        {"type": "DragAndDropByDistance", "defaultInitialPos": true, "CanvasDrag": "Canvas",
         "indentY": 0, "setParent": "Canvas", "shadow": "Canvas/Outline",
         "distanceToSetup": 80, "duration": 0.3}]})");
    if (feedback) piece["components"].push_back({{"type", "PressFeedback"}, {"scale", 1.1}});
    return {
        {"entities",
         {json::parse(R"({"name": "Main Camera", "position": [0, 0, -10],
                 "components": [{"type": "Camera", "orthographicSize": 5}]})"),
          json::parse(R"({"name": "EventSystem", "components": [{"type": "PointerEventSystem"}]})"),
          {{"name", "Canvas"},
           {"components", {{{"type", "Canvas"}, {"camera", "Main Camera"}}, {{"type", "UiRect"}}}},
           {"children",
            {json::parse(R"({"name": "Outline", "scale": [0.5, 0.5, 1], "components": [
                     {"type": "UiRect", "anchoredPosition": [400, 0], "sizeDelta": [120, 120]}]})"),
             piece}}}}}};
}

TEST(PressFeedback, ADropOntoAnOutlineEndsAsItWouldWithoutIt) {
    // Canvas units to 1280 x 720 pixels: 2/3 of a pixel each, origin at the middle.
    const Vec2 from{640 - 400 * 2.0f / 3, 360}, to{640 + 400 * 2.0f / 3, 360};
    std::vector<json> ends;
    for (bool feedback : {false, true}) {
        SCOPED_TRACE(feedback ? "with feedback" : "without");
        TempContent content;
        content.write("build.json", {{"scenes", {"scenes/Drop.json"}}});
        content.write("scenes/Drop.json", dropScene(feedback));
        json input = {
            {"seconds", 2},
            {"events",
             {{{"at", 0.2},
               {"do", "drag"},
               {"from", {from.x, from.y}},
               {"to", {to.x, to.y}},
               {"duration", 0.4}}}},
            {"probes",
             {probeAt(0.4, "Canvas/Piece", "", "scale"), probeAt(1.5, "Canvas/Piece", "", "scale"),
              probeAt(1.5, "Canvas/Piece", "UiRect", "anchoredPosition")}}};
        auto sim = simulate(input, content.root());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        const json carried = seen(trace, "Canvas/Piece", "scale", 0.4);
        ASSERT_TRUE(carried.is_array());
        EXPECT_NEAR(carried[0].get<float>(), feedback ? 1.1f : 1.0f, 1e-4);
        const json scale = seen(trace, "Canvas/Piece", "scale", 1.5);
        ASSERT_TRUE(scale.is_array());
        EXPECT_NEAR(scale[0].get<float>(), 0.5f, 1e-4);  // the outline's scale, not 1 or 1.1
        ends.push_back({scale, seen(trace, "Canvas/Piece", "anchoredPosition", 1.5)});
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], ends[1]);
}

// A tray piece is carried under another parent while dragged; let go away from the plate, it
// goes back into the tray at its own size, not at the size it had grown to.
TEST(PressFeedback, ATrayPieceCarriedOutAndBackIsItsOwnSizeAgain) {
    const Vec2 apple = centreIn("Checklist", "Canvas/Tray/Pieces/Apple");
    json input = {{"scene", "Checklist"},
                  {"seconds", 3},
                  {"events",
                   {{{"at", 0.5},
                     {"do", "drag"},
                     {"from", {apple.x, apple.y}},
                     {"to", {900, 200}},
                     {"duration", 0.5}}}},
                  {"probes",
                   {probeAt(0.75, "Canvas/Carry/Apple", "", "scale"),
                    probeAt(2.5, "Canvas/Tray/Pieces/Apple", "", "scale")}}};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json trace = sim->run();
    const json carried = seen(trace, "Canvas/Carry/Apple", "scale", 0.75);
    ASSERT_TRUE(carried.is_array()) << "the apple should be carried under Canvas/Carry";
    EXPECT_NEAR(carried[0].get<float>(), 1.1f, 1e-3);
    const json back = seen(trace, "Canvas/Tray/Pieces/Apple", "scale", 2.5);
    ASSERT_TRUE(back.is_array());
    EXPECT_NEAR(back[0].get<float>(), 1, 1e-4);
    EXPECT_NEAR(back[1].get<float>(), 1, 1e-4);
}

TEST(HomeAndMusic, AHeldHomeButtonShrinksAndDarkensAndItsClickGoesToTheMenuThroughLoading) {
    for (const char* scene : {"Demo", "TidyUp", "HintFinger", "Checklist"}) {
        SCOPED_TRACE(scene);
        const Vec2 home = centreIn(scene, "Canvas/Home");
        EXPECT_LT(home.x, 200);  // the top-left corner of a 1280 x 720 screen
        EXPECT_GT(home.y, 720 - 200);
        const Vec2 away{640, 300};
        json input = {{"scene", scene},
                      {"seconds", 6},
                      {"stopWhen", {{"scene", "Menu"}, {"after", 0.1}}},
                      {"events",
                       {// Pressed, held, and slid off before letting go: no click.
                        pointer(0.5, "pointerDown", home), pointer(0.8, "pointerMove", away),
                        pointer(0.85, "pointerUp", away),
                        // Then a real click.
                        pointer(1.5, "pointerDown", home), pointer(1.6, "pointerUp", home)}},
                      {"probes",
                       {probeAt(0.7, "Canvas/Home", "", "scale"),
                        probeAt(0.7, "Canvas/Home", "Image", "color"),
                        probeAt(1.2, "Canvas/Home", "", "scale"),
                        probeAt(1.2, "Canvas/Home", "Image", "color")}}};
        auto sim = simulate(input, repoContent());
        ASSERT_TRUE(sim);
        const json trace = sim->run();
        EXPECT_NEAR(seen(trace, "Canvas/Home", "scale", 0.7)[0].get<float>(), 0.92f, 1e-4);
        EXPECT_NEAR(seen(trace, "Canvas/Home", "color", 0.7)[0].get<float>(), 0.8f, 1e-3);
        EXPECT_NEAR(seen(trace, "Canvas/Home", "scale", 1.2)[0].get<float>(), 1, 1e-4);
        EXPECT_NEAR(seen(trace, "Canvas/Home", "color", 1.2)[0].get<float>(), 1, 1e-3);

        std::vector<std::string> scenes;
        for (const json& e : eventsOf(trace, "scene")) scenes.push_back(e["name"]);
        EXPECT_EQ(scenes, (std::vector<std::string>{scene, "Loading", "Menu"}));
        bool wroteLoad = false;
        for (const json& e : eventsOf(trace, "settings"))
            wroteLoad |= e["key"] == "load" && e["value"] == "Menu";
        EXPECT_TRUE(wroteLoad);
    }
}

TEST(HomeAndMusic, TheMusicSwitchOfAGameSceneMutesAndUnmutesAsTheMenusDoes) {
    const Vec2 music = centreIn("TidyUp", "Canvas/Music");
    json input = {{"scene", "TidyUp"},
                  {"seconds", 3},
                  {"events",
                   {pointer(0.5, "pointerDown", music), pointer(0.6, "pointerUp", music),
                    pointer(1.5, "pointerDown", music), pointer(1.6, "pointerUp", music)}},
                  {"probes",
                   {probeAt(0.4, "Canvas/Music/On", "", "active"),
                    probeAt(1.0, "Canvas/Music/On", "", "active"),
                    probeAt(1.0, "Canvas/Music/Off", "", "active"),
                    probeAt(2.0, "Canvas/Music/On", "", "active"),
                    probeAt(2.0, "Canvas/Music/Off", "", "active")}}};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    // Off silences the whole scene through the scene controller's master volume.
    while (sim->clock() < 1.0 && sim->step()) {
    }
    EXPECT_FLOAT_EQ(sim->engine().audio().masterVolume(), 0);
    const json trace = sim->run();
    EXPECT_FLOAT_EQ(sim->engine().audio().masterVolume(), 1);
    EXPECT_EQ(seen(trace, "Canvas/Music/On", "active", 0.4), true);
    EXPECT_EQ(seen(trace, "Canvas/Music/On", "active", 1.0), false);
    EXPECT_EQ(seen(trace, "Canvas/Music/Off", "active", 1.0), true);
    EXPECT_EQ(seen(trace, "Canvas/Music/On", "active", 2.0), true);
    EXPECT_EQ(seen(trace, "Canvas/Music/Off", "active", 2.0), false);
    std::vector<int> written;
    for (const json& e : eventsOf(trace, "settings"))
        if (e["key"] == "music_check") written.push_back(e["value"]);
    EXPECT_EQ(written, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace pimpo::test
