// The start-up and loading screens, played through the simulator.
#include <gtest/gtest.h>

#include "app/LoadingRoutine.h"
#include "app/SettingsKeys.h"
#include "platform/io/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// Writes small scene files into temporary content, plays them through the simulator and checks the
// event trace, the current scene and the bar's value. The helpers nest JSON: a bar goes into a
// canvas, the canvas into a scene, and StartupContent lists three such scenes in build.json. A
// test creates the content, passes its root to simulate with the run's settings, asserts that a
// simulator came back, then steps it or runs it to the end. The last test plays the repository's
// own content instead.
json progressBar(float value) {
    json bar = json::parse(R"({
        "name": "Bar",
        "components": [{"type": "UiRect", "sizeDelta": [800, 40]}, {"type": "Slider", "fill": "Canvas/Bar/Fill"}],
        "children": [{"name": "Fill", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}]}]
    })");
    // The value goes in by position, so the Slider has to stay second in the component list above.
    bar["components"][1]["value"] = value;
    return bar;
}

json canvasWith(json children) {
    json canvas = json::parse(
        R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}]})");
    canvas["children"] = std::move(children);
    return canvas;
}

// Start (LoadingStart with `delay`) -> Loading (Loading) -> Target; the bars start at 0.3 so that
// "the bar stays where it was" is visible.
class StartupContent : public TempContent {
public:
    explicit StartupContent(float delay = 2, std::string next = "scenes/Target.json") {
        write("build.json",
              {{"scenes", {"scenes/Start.json", "scenes/Loading.json", "scenes/Target.json"}}});
        // A braced list made up solely of string-keyed pairs becomes a JSON object. The further
        // braces around the component therefore keep "components" an array with one object in it.
        write("scenes/Start.json", {{"entities",
                                     {canvasWith({progressBar(0.3f)}),
                                      {{"name", "Start"},
                                       {"components",
                                        {{{"type", "LoadingStart"},
                                          {"slider", "Canvas/Bar"},
                                          {"time", delay},
                                          {"SceneName", next}}}}}}}});
        write("scenes/Loading.json",
              {{"entities",
                {canvasWith({progressBar(0.3f)}),
                 {{"name", "Loader"},
                  {"components", {{{"type", "Loading"}, {"slider", "Canvas/Bar"}}}}}}}});
        write("scenes/Target.json", {{"entities", {{{"name", "Here"}}}}});
    }
};

// Returns -1 when the current scene has no bar or the bar has no Slider, as in Target. No expected
// bar value lies below 0, so a missing bar cannot pass for a real one.
float sliderValue(Simulator& sim) {
    Entity* bar = sim.engine().scene().find("Canvas/Bar");
    return bar && bar->get<Slider>() ? bar->get<Slider>()->value() : -1.0f;
}

struct LanguageCase {
    const char* device;
    std::string_view key;
};

class FirstLaunchLanguage : public ::testing::TestWithParam<LanguageCase> {};

// Comparing the whole list of writes checks order and values and also catches extra or repeated
// writes. For an Italian device IT is expected as 1, the other keys as 0, and the flag comes last.
TEST_P(FirstLaunchLanguage, WritesTheFiveKeysInOrderThenTheFlag) {
    StartupContent content;
    auto sim =
        simulate({{"frames", 1}, {"device", {{"language", GetParam().device}}}}, content.root());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();

    std::vector<std::pair<std::string, int>> writes;
    for (const json& e : eventsOf(trace, "settings")) writes.emplace_back(e["key"], e["value"]);
    std::vector<std::pair<std::string, int>> expected;
    for (std::string_view k : keys::languages)
        expected.emplace_back(std::string(k), k == GetParam().key ? 1 : 0);
    expected.emplace_back("multiLanguageStart", 1);
    EXPECT_EQ(writes, expected);
}

// Ukrainian shares the RU key with Russian. French and Unknown have no key of their own and fall
// back to EN.
INSTANTIATE_TEST_SUITE_P(
    Devices, FirstLaunchLanguage,
    ::testing::Values(LanguageCase{"Ukrainian", keys::RU}, LanguageCase{"Russian", keys::RU},
                      LanguageCase{"English", keys::EN}, LanguageCase{"Spanish", keys::SP},
                      LanguageCase{"Italian", keys::IT}, LanguageCase{"German", keys::DE},
                      LanguageCase{"French", keys::EN}, LanguageCase{"Unknown", keys::EN}));

// The device language is deliberately not the saved one: choosing again would turn RU on and IT
// off, and the writes would show up in the trace.
TEST(StartupScreen, SecondLaunchAfterItalianWasChosenWritesNothing) {
    StartupContent content;
    auto sim = simulate(
        {{"seconds", 4},
         {"device", {{"language", "Ukrainian"}}},
         {"settings",
          {{"EN", 0}, {"RU", 0}, {"SP", 0}, {"IT", 1}, {"DE", 0}, {"multiLanguageStart", 1}}}},
        content.root());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_TRUE(eventsOf(trace, "settings").empty()) << trace.dump(1);
    EXPECT_EQ(sim->engine().settings().readInt(keys::IT), 1);
    EXPECT_EQ(trace["scene"], "Target");
}

TEST(StartupScreen, NothingLoadsDuringTheDelayAndTheBarKeepsItsValue) {
    StartupContent content(3.0f);
    auto sim = simulate({{"seconds", 10}, {"dt", 0.05}}, content.root());
    ASSERT_TRUE(sim);
    // The loop aims to end one 0.05 second frame short of the 3 second delay. The fatal assertions
    // stop at the first bad frame instead of reporting it again on each later one.
    while (sim->clock() < 2.95) {
        sim->step();
        ASSERT_EQ(sim->engine().scene().info().name, "Start") << "at " << sim->clock();
        ASSERT_FLOAT_EQ(sliderValue(*sim), 0.3f) << "at " << sim->clock();
    }
    // Running after the manual steps plays the remaining time, and the trace still covers the run
    // from its beginning. Event 0 is therefore the Start scene and event 1 the loaded one.
    const json& trace = sim->run();
    const auto scenes = eventsOf(trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Target");
    EXPECT_GT(scenes[1]["time"].get<double>(), 3.0);
}

TEST(StartupScreen, BarIsProgressOverNinetyHundredthsClampedToFull) {
    // 0.81 / 0.9 gives 0.9, while 0.95 / 0.9 is about 1.06 and is cut to 1.
    const std::pair<float, float> cases[] = {{0, 0},    {0.45f, 0.5f}, {0.81f, 0.9f},
                                             {0.9f, 1}, {0.95f, 1},    {1, 1}};
    for (auto [progress, bar] : cases)
        EXPECT_NEAR(loadingBarValue(progress), bar, 1e-6) << progress;
}

TEST(StartupScreen, BarFollowsTheLoadFrameByFrame) {
    // With loads of 10 frames, progress after k frames is 0.09 k: the bar reads k / 10, and the
    // frame after progress reached 0.9 replaces the scene.
    StartupContent content(0.0f);
    auto sim = simulate({{"seconds", 2}}, content.root());
    ASSERT_TRUE(sim);
    std::vector<float> bar;
    // The value is read after each step, so the frame that replaces the scene adds no entry. The
    // loop also ends when the simulated time runs out, which the next assertion tells apart from a
    // finished load.
    while (sim->step() && sim->engine().scene().info().name == "Start")
        bar.push_back(sliderValue(*sim));
    ASSERT_EQ(sim->engine().scene().info().name, "Target");
    // The first frame starts the load and shows progress 0.
    const std::vector<float> expected{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    // Sizes must match before the loop below uses one index for both vectors.
    ASSERT_EQ(bar.size(), expected.size());
    for (size_t i = 0; i < bar.size(); ++i)
        EXPECT_NEAR(bar[i], expected[i], 1e-5) << "frame " << i + 1;
}

struct LoadKeyCase {
    const char* load;
    const char* endsIn;
};

class LoadingScreen : public ::testing::TestWithParam<LoadKeyCase> {};

TEST_P(LoadingScreen, LoadsWhatTheLoadKeyNames) {
    StartupContent content;
    // Two seconds leave room for the load but also hold the "Start" case in place: that scene's
    // own 2 second delay begins after it has loaded, so the run ends before it moves on to Target.
    auto sim =
        simulate({{"scene", "Loading"}, {"seconds", 2}, {"settings", {{"load", GetParam().load}}}},
                 content.root());
    ASSERT_TRUE(sim);
    sim->run();
    EXPECT_EQ(sim->engine().scene().info().name, GetParam().endsIn);
    // With no load under way, the bar must still show the 0.3 from the scene file. The check is
    // limited to this case because Target has no bar to read.
    if (std::string(GetParam().endsIn) == "Loading") {
        EXPECT_FLOAT_EQ(sliderValue(*sim), 0.3f);
    }
}

// A scene can be named by its short name or by its path. A name that matches no scene in
// build.json leaves the loading screen up.
INSTANTIATE_TEST_SUITE_P(Keys, LoadingScreen,
                         ::testing::Values(LoadKeyCase{"Target", "Target"},
                                           LoadKeyCase{"scenes/Target.json", "Target"},
                                           // a stale name from an earlier visit is loaded again
                                           LoadKeyCase{"Start", "Start"},
                                           LoadKeyCase{"", "Loading"},
                                           LoadKeyCase{"NoSuchScene", "Loading"}));

// The component has no "slider" entry and the scene has no canvas, yet the 0.5 second delay and
// the load must still finish within the 2 seconds.
TEST(StartupScreen, MissingSliderDoesNotStopTheLoad) {
    TempContent content;
    content.write("build.json", {{"scenes", {"scenes/Start.json", "scenes/Target.json"}}});
    content.write("scenes/Start.json",
                  {{"entities",
                    {{{"name", "Start"},
                      {"components",
                       {{{"type", "LoadingStart"}, {"time", 0.5}, {"SceneName", "Target"}}}}}}}});
    content.write("scenes/Target.json", {{"entities", {{{"name", "Here"}}}}});
    auto sim = simulate({{"seconds", 2}}, content.root());
    ASSERT_TRUE(sim);
    EXPECT_EQ(sim->run()["scene"], "Target");
}

TEST(StartupScreen, ShippedBuildPlaysStartToMenu) {
    // An install whose privacy request was accepted: the start-up waits for it otherwise.
    auto sim = simulate({{"seconds", 4}, {"device", {{"language", "German"}}}, {"settings", {{"request", 1}}}},
                        repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Start", "Menu"}));
    EXPECT_EQ(sim->engine().settings().readInt(keys::DE), 1);
}

}  // namespace
}  // namespace pimpo::test
