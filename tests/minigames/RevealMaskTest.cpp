// The search tool: it glides after the finger a little above it, a thing is found after the dwell
// time (counted again from the full time after each leave), only the last thing touched is
// timed, each find fills a fifth of the bar and ticks the thing in the tray; and a child finding
// all five from the menu's button to the way back.
#include <SDL.h>

#include "minigames/revealmask/MaskObject.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/minigames/PaintingFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

const char* const kThings[] = {"Ball", "Teddy", "Apple", "Fish", "Block"};

class RevealMask : public PaintingTest {
protected:
    // Where the finger goes so that the tool, one world unit above it, covers the thing.
    void measure() {
        open("RevealMask");
        const float lift = 1.0f * 720 / 10;  // indentY in pixels (orthographic size 5)
        for (const char* t : kThings)
            fingerFor[t] = screenOf(std::string("Canvas/Things/") + t) - Vec2{0, lift};
    }
    MaskObject& tool() { return *get<MaskObject>("Canvas/Lens"); }
    bool there(const char* thing) { return scene().find(std::string("Canvas/Things/") + thing); }
    void dwell(double seconds) { tool().time = tool().fixtime = float(seconds); }
    std::map<std::string, Vec2> fingerFor;
};

TEST_F(RevealMask, AThingIsFoundAfterTheDwellCountedAgainFromItsLastLeave) {
    measure();
    json events = json::array();
    // On the ball from about 0.6 s for a second, then down and away from everything: found two
    // seconds after leaving.
    events.push_back({{"at", 0.2},
                      {"do", "pointerDown"},
                      {"x", fingerFor["Ball"].x},
                      {"y", fingerFor["Ball"].y}});
    events.push_back({{"at", 1.6}, {"do", "pointerMove"}, {"x", fingerFor["Ball"].x}, {"y", 120}});
    events.push_back({{"at", 2.4}, {"do", "pointerUp"}});
    open("RevealMask", {{"events", events}});
    dwell(2);
    double touched = -1, left = -1, found = -1;
    while (sim->clock() < 6) {
        frames(1);
        const bool lit = find("Canvas/Lens/Glow")->activeSelf();
        if (touched < 0 && lit) touched = sim->clock();
        if (touched >= 0 && left < 0 && !lit) left = sim->clock();
        if (found < 0 && !there("Ball")) found = sim->clock();
    }
    ASSERT_GT(touched, 0);
    ASSERT_GT(left, touched + 0.5) << "the tool did not stay on the ball";
    EXPECT_LT(left - touched, 2) << "found while on it, before the dwell";
    EXPECT_NEAR(found, left + 2, 0.05);
    EXPECT_FLOAT_EQ(get<Image>("Canvas/Bar/Fill")->fillAmount, 0.2f);
    EXPECT_TRUE(find("Canvas/Tray/Items/Ball/Check")->activeSelf());
}

TEST_F(RevealMask, OnlyTheLastThingTouchedIsFound) {
    measure();
    json events = json::array();
    events.push_back({{"at", 0.2},
                      {"do", "pointerDown"},
                      {"x", fingerFor["Apple"].x},
                      {"y", fingerFor["Apple"].y}});
    events.push_back({{"at", 1.2},
                      {"do", "pointerMove"},
                      {"x", fingerFor["Block"].x},
                      {"y", fingerFor["Block"].y}});
    events.push_back({{"at", 4.0}, {"do", "pointerUp"}});
    open("RevealMask", {{"events", events}});
    dwell(1.5);
    until(4.5);
    EXPECT_TRUE(there("Apple")) << "the first thing was found too";
    EXPECT_FALSE(there("Block"));
    EXPECT_EQ(tool().index, 4);  // the block's tray item
}

TEST_F(RevealMask, TheToolStaysWhenLiftedAndCoversASixthOfTheWayPerFrame) {
    json events = json::array();
    events.push_back({{"at", 0.2}, {"do", "pointerDown"}, {"x", 900}, {"y", 400}});
    events.push_back({{"at", 0.3}, {"do", "pointerUp"}});
    events.push_back({{"at", 1.0}, {"do", "pointerDown"}, {"x", 300}, {"y", 250}});
    open("RevealMask", {{"events", events}});
    until(0.6);
    Entity* lens = find("Canvas/Lens");
    const Vec3 rest = lens->worldPosition();
    until(0.95);
    EXPECT_EQ(lens->worldPosition(), rest) << "moved with the finger up";
    until(1.0);
    frames(1);  // the press frame
    const Vec3 goal = mainCamera(scene())->screenToWorld({300, 250}) + Vec3{0, 1, 0};
    const Vec3 after = lens->worldPosition();
    EXPECT_NEAR(after.x, rest.x + (goal.x - rest.x) / 6, 1e-3);
    EXPECT_NEAR(after.y, rest.y + (goal.y - rest.y) / 6, 1e-3);
    EXPECT_EQ(after.z, 0);
    EXPECT_EQ(tool().clickedPosition, goal);
}

TEST_F(RevealMask, AThingWithoutATrayRecordIsFoundWithoutATick) {
    measure();
    json events = json::array();
    events.push_back({{"at", 0.2},
                      {"do", "pointerDown"},
                      {"x", fingerFor["Teddy"].x},
                      {"y", fingerFor["Teddy"].y}});
    open("RevealMask", {{"events", events}});
    tool().mask.erase(tool().mask.begin() + 1);  // the teddy's record
    until(3.0);
    EXPECT_FALSE(there("Teddy"));
    EXPECT_FALSE(find("Canvas/Tray/Items/Teddy/Check")->activeSelf());
    EXPECT_FLOAT_EQ(get<Image>("Canvas/Bar/Fill")->fillAmount, 0.2f);
}

TEST_F(RevealMask, AChildFindsEverythingAndGoesBackToTheMenu) {
    measure();
    json events = json::array();
    double t = 3.0;
    for (const char* thing : kThings) {
        events.push_back({{"at", t},
                          {"do", "pointerDown"},
                          {"x", fingerFor[thing].x},
                          {"y", fingerFor[thing].y}});
        events.push_back({{"at", t + 2.0}, {"do", "pointerUp"}});
        t += 2.4;
    }
    json probes = json::array({probeAt(t, "Canvas/Done", "", "active")});
    openFromMenu("RevealMask", {{"events", events}, {"probes", probes}, {"seconds", t + 6}});
    until(3.0 + 2.4 * 3 + 1.9);  // the fourth find's sparkle
    ASSERT_EQ(scene().info().name, "RevealMask");
    auto made = OffscreenTarget::create(1280, 720);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OffscreenTarget>>(made));
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(made);
    {
        Renderer renderer(target.renderer(), repoContent(), nullptr);
        renderer.draw(scene());
    }
    // Four fifths of the bar pink, the last fifth still pale.
    const Vec2 bar = screenOf("Canvas/Bar/Fill");
    const Rgba filled = target.pixel(int(bar.x + 100), int(bar.y));
    const Rgba empty = target.pixel(int(bar.x + 260), int(bar.y));
    EXPECT_TRUE(filled.r > 230 && filled.g < 170) << int(filled.g);
    EXPECT_GT(empty.g, 190);
    const json trace = unshifted(sim->run());
    EXPECT_EQ(probesByKey(trace, 1).at("Canvas/Done .active@" + std::to_string(t).substr(0, 4)),
              true);
    EXPECT_EQ(sceneNames(trace),
              (std::vector<std::string>{"Menu", "RevealMask", "Loading", "Menu"}));
}

}  // namespace
}  // namespace pimpo::test
