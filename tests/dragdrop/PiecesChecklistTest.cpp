// The Checklist scene of the repository's content: it loads as `pimpo check` reads it, names only
// pictures and sounds that exist, and plays through the way a child plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/Registration.h"
#include "platform/core/Registry.h"
#include "platform/io/SceneFile.h"
#include "platform/io/TemplateCache.h"
#include "tests/support/ScreenPoints.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

const std::filesystem::path kScene = repoContent() / "scenes" / "Checklist.json";

// Every string value of the members named like media files, anywhere in `j`.
void mediaPaths(const json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if ((key == "sprite" || key == "ChangeSprite" || key == "clip") && value.is_string())
                out.push_back(value.get<std::string>());
            mediaPaths(value, out);
        }
    } else if (j.is_array()) {
        for (const json& v : j) mediaPaths(v, out);
    }
}

TEST(PiecesChecklistTest, LoadsAsTheGameReadsItAndNamesOnlyExistingMedia) {
    Registry registry;
    registerAll(registry);
    TemplateCache templates(repoContent(), registry);
    const auto loaded = readSceneFile(kScene, registry, templates);
    ASSERT_TRUE(loaded.ok()) << loaded.error().text();

    std::vector<std::string> media;
    mediaPaths(json::parse(std::ifstream(kScene)), media);
    EXPECT_GE(media.size(), 10u);
    for (const std::string& m : media) EXPECT_TRUE(std::filesystem::exists(repoContent() / m)) << m;
}

// Canvas units, through the scene's camera. The tray's row (y -395) is centred, so a placed
// fruit's neighbours move up: after the pear goes, the apple stands at x -127.5 and the cherry at
// 137.5; the apple let go away from the plate goes to the end of the row (cherry -135, apple
// 127.5), and alone at last it is at 0. A dragged piece sits 100 units above the finger, so each
// finger ends 100 units under the fruit's outline on the plate.
TEST(PiecesChecklistTest, PlayedThroughTicksEveryFruitAndReturnsToTheMenu) {
    const CanvasPoints points("Checklist");
    const auto drag = [&](double at, Vec2 from, Vec2 to, double duration) {
        return json{{"at", at},
                    {"do", "drag"},
                    {"from", points.px(from.x, from.y)},
                    {"to", points.px(to.x, to.y)},
                    {"duration", duration}};
    };
    json input = json::parse(R"({"scene": "Checklist", "seconds": 14,
        "stopWhen": {"scene": "Menu", "after": 0.1},
        "probes": [
          {"at": 1.9, "entity": "Canvas/Plate/PearShown", "field": "active"},
          {"at": 1.9, "entity": "Canvas/Plate/Pear", "field": "active"},
          {"at": 3.0, "entity": "Canvas/Tray/Pieces/Apple", "field": "siblingIndex"},
          {"at": 3.0, "entity": "Canvas/Checklist/Window/Items/ItemApple/Check", "field": "active"},
          {"at": 3.4, "entity": "Canvas/Checklist/Window/Items", "component": "UiRect",
           "field": "anchoredPosition", "every": 0.05},
          {"at": 6.0, "entity": "Canvas/KittenHappy", "field": "active"},
          {"at": 7.0, "entity": "Canvas/KittenHappy", "field": "active"}]})");
    input["events"] =
        json::array({drag(0.5, {7.5, -395}, {10, 25}, 0.6),        // the pear
                     drag(2.0, {-127.5, -395}, {390, -240}, 0.5),  // the apple, off the plate
                     drag(3.5, {-135, -395}, {225, -5}, 0.6),      // the cherry
                     drag(5.0, {0, -395}, {-215, 5}, 0.6)});       // the apple again
    for (const char* item : {"ItemApple", "ItemPear", "ItemCherry"}) {
        input["probes"].push_back(
            {{"at", 6.0},
             {"entity", std::string("Canvas/Checklist/Window/Items/") + item + "/Check"},
             {"field", "active"}});
    }
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json trace = sim->run();

    std::map<std::string, json> seen;
    float leftmost = 1e9f, lastX = 0;
    for (const json& p : eventsOf(trace, "probe")) {
        const std::string& entity = p["entity"].get_ref<const std::string&>();
        if (p.value("component", "") == "UiRect") {
            if (!p["value"].is_array()) continue;  // the menu has no checklist
            leftmost = std::min(leftmost, p["value"][0].get<float>());
            lastX = p["value"][0].get<float>();
            continue;
        }
        char at[16];
        std::snprintf(at, sizeof at, "@%.1f", p["time"].get<double>());
        seen[entity + at] = p["value"];
    }
    // The pear lands and is shown in full colour; the piece itself is hidden.
    EXPECT_EQ(seen["Canvas/Plate/PearShown@1.9"], true);
    EXPECT_EQ(seen["Canvas/Plate/Pear@1.9"], false);
    // The apple let go away from the plate is last in the tray, not ticked.
    EXPECT_EQ(seen["Canvas/Tray/Pieces/Apple@3.0"], 1);
    EXPECT_EQ(seen["Canvas/Checklist/Window/Items/ItemApple/Check@3.0"], false);
    // The checklist shows all three items, so none is scrolled to be ticked: the list stays put.
    EXPECT_NEAR(leftmost, -180, 0.01f);
    EXPECT_NEAR(lastX, -180, 0.01f);
    for (const char* item : {"ItemApple", "ItemPear", "ItemCherry"})
        EXPECT_EQ(seen[std::string("Canvas/Checklist/Window/Items/") + item + "/Check@6.0"], true)
            << item;
    // The scene's end: the happy kitten, then the menu.
    EXPECT_EQ(seen["Canvas/KittenHappy@6.0"], false);
    EXPECT_EQ(seen["Canvas/KittenHappy@7.0"], true);
    const auto scenes = eventsOf(trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Menu");
    EXPECT_LT(scenes[1]["time"].get<double>(), 11);
}

}  // namespace
}  // namespace pimpo::test
