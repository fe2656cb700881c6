// The simulator's tools for authors and tests: calling an operation, tracing invocations and
// settings reads, the parent and existence of entities, bounded repeating probes, locale codes
// and real loader threads that land in the same frame on any machine.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SimFixture.h"

namespace pimpo {
namespace {

using nlohmann::json;

// Builds small scenes as JSON, runs the simulator on them and judges most runs by the events in
// the trace. The fixture writes its content anew for each test: Tools comes first in the build and
// is where a run starts, while Next is there to be loaded. The tests then differ in the input they
// pass, except the language test, which writes its own Tools scene before simulating and checks
// the settings instead of the trace.
json node(const std::string& name, json components = json::array(), json children = json::array(),
          bool active = true) {
    // The lists go in as given. An empty {} argument would become a JSON null, which is why
    // callers write json::array() for no components.
    return {{"name", name}, {"active", active}, {"components", components}, {"children", children}};
}

class SimulatorToolsTest : public ::testing::Test {
protected:
    SimulatorToolsTest() {
        // Box counts itself and has no children. The single invocation traced in the first test
        // comes from this event, whose "target" appears there as "entity".
        const json events = {{{"target", "Canvas"}, {"call", "MainCanvas.ActiveEntity"}, {"argument", "Hidden"}}};
        content.write("scenes/Tools.json",
                      {{"entities",
                        {node("Canvas", {{{"type", "Canvas"}}, {{"type", "UiRect"}}, {{"type", "MainCanvas"}}}),
                         node("Box", {{{"type", "ChildCount"}, {"countObj", "Box"}, {"events", events}}}),
                         node("Hidden", json::array(), {node("Kid")}, false), node("Junk")}}});
        content.write("scenes/Next.json", {{"entities", {node("InNext")}}});
        content.write("build.json", {{"scenes", {"scenes/Tools.json", "scenes/Next.json"}}});
    }
    test::TempContent content;
};

TEST_F(SimulatorToolsTest, CallsInvocationsReadsAndProbesAreTraced) {
    // The probes of Junk at 0 and 0.5 stand on both sides of its destruction at 0.1, and 40
    // frames, about 0.67 s, reach the later one. The two calls at 0.2 are well formed as input, so
    // they fail only when they run.
    const json input = {
        {"frames", 40},
        {"traceReads", true},
        {"events",
         {{{"at", 0.1}, {"do", "call"}, {"entity", "Canvas"}, {"component", "MainCanvas"}, {"operation", "Destroy"}, {"argument", "Junk"}},
          {{"at", 0.2}, {"do", "call"}, {"entity", "Canvas"}, {"component", "MainCanvas"}, {"operation", "Fly"}},
          {{"at", 0.2}, {"do", "call"}, {"entity", "Canvas"}, {"component", "MainCanvas"}, {"operation", "Destroy"}, {"argument", 3}}}},
        {"probes",
         {{{"at", 0}, {"entity", "Junk"}, {"field", "exists"}},
          {{"at", 0.5}, {"entity", "Junk"}, {"field", "exists"}},
          {{"at", 0}, {"entity", "Hidden/Kid"}, {"field", "parent"}},
          {{"at", 0}, {"entity", "Canvas"}, {"field", "parent"}},
          {{"at", 0}, {"every", 0.1}, {"until", 0.3}, {"entity", "Hidden"}, {"field", "active"}}}}};
    auto sim = test::simulate(input, content.root());
    ASSERT_NE(sim, nullptr);
    const json& trace = sim->run();

    const auto calls = test::eventsOf(trace, "call");
    // Only the call that succeeded is traced as a call; the two refused ones appear as errors
    // instead.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["operation"], "Destroy");
    EXPECT_EQ(calls[0]["frame"], 6);
    const auto errors = test::eventsOf(trace, "error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["line"], "call MainCanvas.Fly on \"Canvas\": MainCanvas has no operation \"Fly\"");
    EXPECT_EQ(errors[1]["line"], "call MainCanvas.Destroy on \"Canvas\": it takes an entity path");

    const auto invokes = test::eventsOf(trace, "invoke");
    ASSERT_EQ(invokes.size(), 1u);  // ChildCount invokes once
    EXPECT_EQ(invokes[0]["entity"], "Box");
    EXPECT_EQ(invokes[0]["component"], "ChildCount");
    EXPECT_EQ(invokes[0]["field"], "events");
    EXPECT_EQ(invokes[0]["calls"], json::parse(R"([{"entity": "Canvas", "call": "MainCanvas.ActiveEntity", "argument": "Hidden"}])"));

    bool read = false;
    // Settings events can carry other operations, so the loop looks for one read among them.
    for (const json& s : test::eventsOf(trace, "settings")) read = read || s["op"] == "read";
    EXPECT_TRUE(read);  // MainCanvas reads the music switch when it starts

    // A key is the entity, a space, the component (empty here), a dot, the field, and the time
    // with two decimals. Using at() makes a missing probe fail the test.
    const auto seen = test::probesByKey(trace);
    EXPECT_EQ(seen.at("Junk .exists@0.00"), true);
    EXPECT_EQ(seen.at("Junk .exists@0.50"), false);
    EXPECT_EQ(seen.at("Hidden/Kid .parent@0.00"), "Hidden");
    // An entity at the root has no parent, which is traced as null.
    EXPECT_EQ(seen.at("Canvas .parent@0.00"), nullptr);
    size_t repeats = 0;
    // "Hidden/Kid" is a different string, so its probe is not counted. The end time is included,
    // which gives four and not three.
    for (const json& p : test::eventsOf(trace, "probe")) repeats += p["entity"] == "Hidden";
    EXPECT_EQ(repeats, 4u);  // 0, 0.1, 0.2 and 0.3

    const std::string text = traceToText(trace);
    EXPECT_NE(text.find("invoke Box ChildCount.events: Canvas MainCanvas.ActiveEntity(\"Hidden\");"), std::string::npos) << text;
    EXPECT_NE(text.find("call Canvas MainCanvas.Destroy(\"Junk\")"), std::string::npos) << text;
}

TEST_F(SimulatorToolsTest, RealLoaderThreadsLandInTheSameFrameEveryRun) {
    // The operation waits a second before it loads, about frame 60, so 120 frames leave another
    // second for the load to land.
    const json input = {{"frames", 120},
                        {"loadFrames", 0},
                        {"events", {{{"at", 0}, {"do", "call"}, {"entity", "Canvas"}, {"component", "MainCanvas"},
                                     {"operation", "LoadSceneAfterTime"}, {"argument", "Next"}}}}};
    std::vector<long> frames;
    for (int run = 0; run < 5; ++run) {
        auto sim = test::simulate(input, content.root());
        ASSERT_NE(sim, nullptr);
        const auto scenes = test::eventsOf(sim->run(), "scene");
        // The first scene event is the starting scene and the second is Next. Asserting the count
        // keeps the index below in range.
        ASSERT_EQ(scenes.size(), 2u);
        frames.push_back(scenes[1]["frame"].get<long>());
    }
    for (long f : frames) EXPECT_EQ(f, frames[0]);
    // Equal frames alone would also pass if every run were equally late; this bound allows about
    // three frames after the load starts.
    EXPECT_LE(frames[0], 63);  // the load starts in the frame at 1 s
}

TEST_F(SimulatorToolsTest, DeviceLanguagesAreNamesOrLocaleCodes) {
    // build.json still lists this path first, so the new scene replaces the fixture's as the
    // starting one.
    content.write("scenes/Tools.json", {{"entities", {node("Start", {{{"type", "LoadingStart"}}})}}});
    struct Case {
        const char* language;
        const char* key;
    };
    // The codes come with and without a region or an encoding, and one row is a plain name. uk
    // selects RU, and pt_BR ends at EN.
    for (const Case& c : {Case{"uk", "RU"}, Case{"de_DE.UTF-8", "DE"}, Case{"pt_BR", "EN"}, Case{"Russian", "RU"}}) {
        SCOPED_TRACE(c.language);
        auto sim = test::simulate({{"frames", 2}, {"device", {{"language", c.language}}}}, content.root());
        ASSERT_NE(sim, nullptr);
        sim->run();
        EXPECT_EQ(sim->engine().settings().readInt(c.key), 1);
    }
}

}  // namespace
}  // namespace pimpo
