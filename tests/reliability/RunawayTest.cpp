// Content that made the game copy without end or compute with overflowing ints: each now stays
// bounded, with a log line where something is refused.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/core/Scene.h"
#include "tests/support/SimFixture.h"

namespace pimpo {
namespace {

using nlohmann::json;

json uiEntity(const std::string& name, json components = json::array(), json children = json::array()) {
    if (!components.is_array()) components = json::array();
    if (!children.is_array()) children = json::array();
    components.insert(components.begin(), json{{"type", "UiRect"}, {"sizeDelta", {100, 100}}});
    return {{"name", name}, {"components", components}, {"children", children}};
}

size_t countEntities(const Scene& scene) {
    return scene.entityCount();
}

TEST(RunawayTest, AHintThatCopiesItsOwnAncestorMakesOneGhostAtATime) {
    test::TempContent content;
    const json hint = {{"type", "Hint"},
                       {"time", 0.05},
                       {"duration", 0.2},
                       {"checkByPosition", true},
                       {"help", {{{"from", "Canvas"}, {"to", "Canvas/Target"}, {"Default", true}}}}};
    json target = uiEntity("Target");
    target["components"][0]["anchoredPosition"] = {300, 0};
    const json canvas = uiEntity(
        "Canvas", {{{"type", "Canvas"}}},
        {uiEntity("Bar", {}, {uiEntity("Track", {hint})}), target});
    content.write("scenes/Loop.json", {{"entities", {canvas}}});
    content.write("build.json", {{"scenes", {"scenes/Loop.json"}}});
    auto sim = test::simulate({{"frames", 120}}, content.root());
    ASSERT_NE(sim, nullptr);
    const size_t start = countEntities(sim->engine().scene());
    size_t most = start;
    while (sim->step()) most = std::max(most, countEntities(sim->engine().scene()));
    // The scene and the ghost copies still fading (a copy keeps no Hint, so copies no further).
    EXPECT_LE(most, 3 * start);
    EXPECT_GT(most, start);  // the hint did show
}

// A Script that copies its own entity every frame, as a Template that includes its spawner does.
TEST(RunawayTest, OneFrameCopiesAtMostTheBudgetAndSaysSoOnce) {
    test::TempContent content;
    content.write("scenes/Many.json", {{"entities", {uiEntity("Canvas", {{{"type", "Canvas"}}}, {uiEntity("Piece")})}}});
    content.write("build.json", {{"scenes", {"scenes/Many.json"}}});
    auto sim = test::simulate({{"frames", 1}}, content.root());
    ASSERT_NE(sim, nullptr);
    Scene& scene = sim->engine().scene();
    const Entity* piece = scene.find("Canvas/Piece");
    ASSERT_NE(piece, nullptr);
    size_t made = 0;
    for (size_t i = 0; i < Scene::kMaxCopiedPerFrame + 50; ++i) made += scene.instantiate(*piece, piece->parent()) != nullptr;
    EXPECT_EQ(made, Scene::kMaxCopiedPerFrame);
    sim->step();  // a new frame, a new budget
    EXPECT_NE(scene.instantiate(*piece, piece->parent()), nullptr);
    size_t refusals = 0;
    for (const json& e : test::eventsOf(sim->trace(), "log"))
        refusals += e["line"].get<std::string>().find("entities copied in one frame") != std::string::npos;
    EXPECT_EQ(refusals, 1u);
}

// Configured ints at their limits: under the sanitizers an overflow ends the test.
TEST(RunawayTest, IndexFieldsAtTheIntLimitsDoNotOverflow) {
    for (long long which : {(long long)INT_MIN, (long long)INT_MAX}) {
        SCOPED_TRACE(which);
        test::TempContent content;
        const json bar = {{"type", "CheckScrollBar"}, {"objects", "Canvas/Items"}, {"whichObjPos", which}};
        const json canvas = uiEntity("Canvas", {{{"type", "Canvas"}}, bar},
                                     {uiEntity("Items", {}, {uiEntity("A"), uiEntity("B")})});
        content.write("scenes/Ints.json", {{"entities", {canvas}}});
        content.write("build.json", {{"scenes", {"scenes/Ints.json"}}});
        const json events = {{{"at", 0.1}, {"do", "call"}, {"entity", "Canvas"}, {"component", "CheckScrollBar"},
                              {"operation", "ScrollBarMove"}, {"argument", 1}}};
        auto sim = test::simulate({{"frames", 60}, {"events", events}}, content.root());
        ASSERT_NE(sim, nullptr);
        const json& trace = sim->run();
        EXPECT_EQ(test::eventsOf(trace, "error").size(), 0u) << trace.dump();
    }
}

}  // namespace
}  // namespace pimpo
