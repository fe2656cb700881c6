// The simulator's pointer and key input, end to end: JSON events -> InputState -> element events.
#include <gtest/gtest.h>

#include "tests/support/SimFixture.h"
#include "tests/ui/PointerFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// Logs "R" in each frame in which the R key went down.
class KeyProbe : public Script {
public:
    // Logs while the flag is up, so a flag left standing would log again in the next frame; the
    // test below expects exactly one "R".
    void update() override {
        if (context().input && context().input->keyRDown) debugLog("R");
    }
    static void describe(TypeBuilder<KeyProbe>& t) { t.name("KeyProbe"); }
};

class PointerSimTest : public ::testing::Test {
protected:
    PointerSimTest() {
        // The kitten's centre lands on pixel (640 + 300 / 1.5, 360) = (840, 360), which the test
        // below uses as its press point.
        content.write("build.json", {{"scenes", {"scenes/Play.json"}}});
        // The kitten: 300 canvas units (200 pixels) wide, 300 units (200 pixels) right of centre.
        content.write("scenes/Play.json", json::parse(R"({"entities": [
            {"name": "Main Camera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "EventSystem", "components": [{"type": "PointerEventSystem"}]},
            {"name": "Canvas",
             "components": [{"type": "Canvas", "camera": "Main Camera"}, {"type": "UiRect"}],
             "children": [{"name": "Kitten", "components": [
                {"type": "UiRect", "anchoredPosition": [300, 0], "sizeDelta": [300, 300]},
                {"type": "Image"}]}]}
        ]})"));
    }
    TempContent content;
};

TEST_F(PointerSimTest, ADragAndATapFromTheInputReachTheElement) {
    const json input = json::parse(R"({
        "frames": 40,
        "events": [
            {"at": 0.1, "do": "drag", "from": [840, 360], "to": [904, 296], "duration": 0.0667},
            {"at": 0.3, "do": "key", "value": "R"},
            {"at": 0.5, "do": "pointerDown", "x": 840, "y": 360},
            {"at": 0.55, "do": "pointerMove", "x": 845, "y": 360},
            {"at": 0.6, "do": "pointerUp"}
        ],
        "probes": [
            {"at": 0, "entity": "Canvas/Kitten", "field": "screenPosition"},
            {"at": 0, "probe": "hit", "x": 840, "y": 360},
            {"at": 0, "probe": "selected"},
            {"at": 0.2, "probe": "selected"}
        ]
    })");
    auto sim = simulate(input, content.root());
    ASSERT_NE(sim, nullptr);
    Scene& scene = sim->engine().scene();
    Entity* kitten = scene.find("Canvas/Kitten");
    ASSERT_NE(kitten, nullptr);
    // Both scripts are attached after the scene is built but before run(), so the scene file needs
    // no test types and the first press in frame 6 is already logged.
    scene.addComponent<PointerProbe>(*kitten)->label = "kitten";
    scene.addComponent<KeyProbe>(*kitten);
    const json& trace = sim->run();

    std::vector<std::pair<long, std::string>> lines;
    for (const json& e : eventsOf(trace, "log"))
        lines.emplace_back(e["frame"].get<long>(), e["line"].get<std::string>());
    // The drag: down in frame 6, four moves of (16, -16) pixels, up in the frame after the last.
    const std::vector<std::pair<long, std::string>> expected = {
        {6, "kitten:down 0,0"},     {7, "kitten:beginDrag 16,-16"},
        {8, "kitten:drag 16,-16"},  {9, "kitten:drag 16,-16"},
        {10, "kitten:drag 16,-16"}, {11, "kitten:up 0,0"},
        {11, "kitten:endDrag 0,0"}, {18, "R"},
        {30, "kitten:down 0,0"},    {36, "kitten:up 5,0"},
        {36, "kitten:click 5,0"},
    };
    // The whole list is compared, so an extra, missing or reordered line fails. Frames are time x
    // 60: 0.1 s is frame 6, 0.3 s is 18, 0.5 s is 30, 0.6 s is 36. The drag's 0.0667 s make four
    // frames, and (64, -64) / 4 gives (16, -16). It ends without a click. The 5 pixel move in the
    // second press starts no drag and logs nothing itself; it shows up as the delta of the up and
    // the click.
    EXPECT_EQ(lines, expected);

    const std::vector<json> probes = eventsOf(trace, "probe");
    // An assertion, since the lines below index four entries. They are in the order of the input's
    // probes: nothing is selected at time 0, and at 0.2 s, after the drag has ended, the kitten
    // pressed in frame 6 is still selected.
    ASSERT_EQ(probes.size(), 4u);
    EXPECT_EQ(probes[0]["value"], json::array({840, 360}));
    EXPECT_EQ(probes[1]["value"], "Canvas/Kitten");
    EXPECT_EQ(probes[2]["value"], nullptr);
    EXPECT_EQ(probes[3]["value"], "Canvas/Kitten");
}

TEST_F(PointerSimTest, MalformedPointerEventsAreRejectedBeforeTheRun) {
    struct Case {
        const char* event;
        // Matched as a part of the message, so text around it may change, but the path with the
        // event's index may not.
        const char* error;
    };
    const Case cases[] = {
        {R"({"do": "pointerDown", "x": 3})",
         "/events/1: pointerDown needs numbers \"x\" and \"y\""},
        {R"({"do": "drag", "from": [1, 2]})",
         "/events/1: drag needs \"from\": [x, y] and \"to\": [x, y]"},
        {R"({"do": "drag", "from": [1, 2], "to": [3]})", "/events/1/to: expected [x, y]"},
        {R"({"do": "drag", "from": [1, 2], "to": [3, 4], "duration": -1})",
         "/events/1/duration: expected a number from 0 to 3600, found -1"},
        {R"({"do": "key"})", "/events/1: key needs a \"value\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // A valid "pause" comes first, so the malformed event has index 1 and a message that
        // always named the first event would fail.
        const json input = {{"events", {json{{"do", "pause"}}, json::parse(c.event)}}};
        // create() yields either a simulator or an error string. get_if returns null if the event
        // was accepted, which fails the case; otherwise it points into `created`, which must stay
        // alive while the message is read.
        auto created = Simulator::create(input, content.root());
        const std::string* error = std::get_if<std::string>(&created);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace pimpo::test
