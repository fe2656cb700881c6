// The wall-painting brush: marks stamped where the cursor is in the colour last chosen, the bin
// wiping them all with a sparkle, one decoration at a time, the trays' arrows, painting switched
// off; and the scene played by a child from the menu's button to the way back.
#include <SDL.h>

#include "minigames/wallpainting/WallBrush.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/minigames/PaintingFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

constexpr const char* kBrush = "Canvas/Brush";
constexpr const char* kMarks = "Canvas/Wall/Marks";

class WallPainting : public PaintingTest {
protected:
    WallBrush& brush() { return *get<WallBrush>(kBrush); }
    Entity& marks() { return *find(kMarks); }
    void putCursor(Vec2 anchored) { get<UiRect>(kBrush)->setAnchoredPosition(anchored); }
};

TEST_F(WallPainting, MarksTakeTheCursorsPlaceAndTheColourChosenWhenStamped) {
    open("WallPainting");
    putCursor({120, -40});
    brush().InstantBrush();
    brush().BrushColor(2);
    brush().ColorChange();
    putCursor({-200, 100});
    brush().InstantBrush();
    brush().BrushColor(99);  // no such colour: nothing changes
    brush().BrushColor(-1);
    brush().InstantBrush();
    frames(1);

    ASSERT_EQ(marks().childCount(), 3);
    const auto* first = marks().child(0)->get<Image>();
    const auto* second = marks().child(1)->get<Image>();
    EXPECT_EQ(first->material.path, "materials/paint_red.json");
    EXPECT_EQ(second->material.path, "materials/paint_yellow.json");
    EXPECT_EQ(marks().child(2)->get<Image>()->material.path, "materials/paint_yellow.json");
    EXPECT_EQ(marks().child(0)->get<UiRect>()->anchoredPosition(), Vec2(120, -40));
    EXPECT_EQ(marks().child(1)->get<UiRect>()->anchoredPosition(), Vec2(-200, 100));
    // The swatch shows the third material at full opacity.
    const auto* swatch = get<Image>("Canvas/Swatch");
    EXPECT_EQ(swatch->material.path, "materials/paint_yellow.json");
    EXPECT_EQ(swatch->color.a, 1);
    // The painting sound started with the first mark and is left to play while held.
    EXPECT_EQ(get<AudioSource>("Sounds/Brush")->oneShotsStarted(), 1);
}

TEST_F(WallPainting, TheBinWipesEveryMarkAtTheFrameEndWithASparkleEach) {
    open("WallPainting");
    brush().Clear();  // nothing painted: nothing plays
    EXPECT_FALSE(get<AudioSource>("Sounds/Sparkle")->isPlaying());
    for (int i = 0; i < 5; ++i) {
        putCursor({float(i) * 50, 0});
        brush().InstantBrush();
    }
    frames(1);
    brush().Clear();
    EXPECT_EQ(marks().childCount(), 5);  // still there until the removals of the frame
    EXPECT_TRUE(get<AudioSource>("Sounds/Sparkle")->isPlaying());
    EXPECT_TRUE(get<ParticleSystem>("Canvas/Wall/Sparkle")->isPlaying());
    frames(1);
    EXPECT_EQ(marks().childCount(), 0);
    brush().InstantBrush();  // painting goes on as before
    frames(1);
    EXPECT_EQ(marks().childCount(), 1);
}

TEST_F(WallPainting, DecorShowsOneDecorationAndAnUnknownIndexHidesThemAll) {
    open("WallPainting");
    const char* decor[] = {"Canvas/Wall/Decorations/DecorFrame",
                           "Canvas/Wall/Decorations/DecorClock",
                           "Canvas/Wall/Decorations/DecorFlower"};
    brush().Decor(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(find(decor[i])->activeSelf(), i == 1) << i;
    brush().Decor(3);
    for (const char* d : decor) EXPECT_FALSE(find(d)->activeSelf()) << d;
}

TEST_F(WallPainting, ArrowsScrollTheTrayFromWhereItIsAtThePress) {
    open("WallPainting");
    auto* content = get<UiRect>("Canvas/ColorTray/Content");
    brush().ArrowColor(180);
    frames(9);  // 0.15 s: half way
    const float mid = content->anchoredPosition().y;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 180);
    brush().ArrowColor(-180);  // from where it is now
    frames(30);
    EXPECT_NEAR(content->anchoredPosition().y, mid - 180, 1e-3);
    brush().ArrowDecor(50);
    frames(30);
    EXPECT_NEAR(get<UiRect>("Canvas/DecorTray/Content")->anchoredPosition().y, 50, 1e-3);
}

TEST_F(WallPainting, TheCursorFollowsOnlyTheHeldFingerAndCanDragOffStopsPainting) {
    json events = json::array();
    events.push_back({{"at", 0.2}, {"do", "pointerDown"}, {"x", 700}, {"y", 400}});
    events.push_back({{"at", 0.3}, {"do", "pointerMove"}, {"x", 760}, {"y", 380}});
    events.push_back({{"at", 0.5}, {"do", "pointerUp"}});
    events.push_back({{"at", 0.6}, {"do", "pointerMove"}, {"x", 200}, {"y", 200}});
    open("WallPainting", {{"events", events}});
    until(0.4);
    auto* area = get<CircleTrigger>(kBrush);
    EXPECT_TRUE(area->enabled());
    EXPECT_EQ(*elementScreenCentre(*find(kBrush)), Vec2(760, 380));
    until(0.7);
    EXPECT_FALSE(area->enabled());
    EXPECT_EQ(*elementScreenCentre(*find(kBrush)), Vec2(760, 380));  // left where it was

    // Switched off: no mark, and a painting sound still playing stops at the next frame.
    brush().InstantBrush();
    const int painted = marks().childCount();
    auto* sound = get<AudioSource>("Sounds/Brush");
    ASSERT_TRUE(sound->isPlaying());
    brush().CanDrag(false);
    brush().InstantBrush();
    frames(1);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(marks().childCount(), painted);
}

TEST_F(WallPainting, MissingReferencesMakeEachOperationDoNothing) {
    TempContent dir;
    dir.write("build.json", {{"scenes", {"scenes/Bare.json"}}});
    dir.write("scenes/Bare.json", json::parse(R"({"entities": [{"name": "Brush", "components": [
                  {"type": "WallBrush", "canDrag": true, "useAudio": true,
                   "decor": [null], "brushMaterial": ["materials/none.json"]}]}]})"));
    open("Bare", json::object(), dir.root());
    WallBrush& b = *get<WallBrush>("Brush");
    b.InstantBrush();
    b.Clear();
    b.Decor(0);
    b.BrushColor(0);
    b.ColorChange();
    b.ArrowColor(10);
    b.ArrowDecor(10);
    frames(2);
    EXPECT_EQ(scene().entityCount(), 1u);
}

// A child's afternoon: the menu's button, a colour, two strokes, the bin, the tray scrolled
// down to green, a green stroke, a clock, the check mark and back to the menu. Every touch is
// aimed at what the scene shows.
TEST_F(WallPainting, AChildPaintsTheWallAndGoesBackToTheMenu) {
    open("WallPainting");  // where things are
    const Vec2 orange = screenOf("Canvas/ColorTray/Content/Paint1");
    // Two presses of the lower arrow lift the tray's content by 360 canvas units (240 pixels).
    const Vec2 green = screenOf("Canvas/ColorTray/Content/Paint3") + Vec2{0, 240};
    const Vec2 down = screenOf("Canvas/ColorDown");
    const Vec2 bin = screenOf("Canvas/Bin");
    const Vec2 clock = screenOf("Canvas/DecorTray/Content/Decor1");
    const Vec2 finish = screenOf("Canvas/Finish");
    const Vec2 wall = screenOf("Canvas/Wall");

    json events = json::array();
    tapAt(events, 3.0, orange);
    dragAt(events, 3.5, wall + Vec2{-250, -80}, wall + Vec2{250, -80}, 0.8);
    dragAt(events, 4.8, wall + Vec2{-250, 80}, wall + Vec2{250, 80}, 0.8);
    tapAt(events, 6.0, bin);
    tapAt(events, 6.6, down);
    tapAt(events, 7.1, down);
    tapAt(events, 7.8, green);
    dragAt(events, 8.2, wall + Vec2{-300, 0}, wall + Vec2{300, 0}, 1.0);
    tapAt(events, 9.6, clock);
    tapAt(events, 10.3, finish);
    json probes = json::array();
    for (double at : {4.6, 5.9, 6.4, 10.0}) probes.push_back(probeAt(at, kMarks, "", "childCount"));
    probes.push_back(probeAt(10.0, "Canvas/Wall/Decorations/DecorClock", "", "active"));
    probes.push_back(probeAt(11.5, "Canvas/Done", "", "active"));
    openFromMenu("WallPainting", {{"events", events}, {"probes", probes}, {"seconds", 20}});
    until(10.1);
    ASSERT_EQ(scene().info().name, "WallPainting");

    // What the child sees: the wall green along the last stroke, and bare elsewhere.
    auto made = OffscreenTarget::create(1280, 720);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OffscreenTarget>>(made));
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(made);
    {
        Renderer renderer(target.renderer(), repoContent(), nullptr);
        renderer.draw(scene());
        SDL_RenderPresent(target.renderer());
    }
    const Rgba painted = target.pixel(int(wall.x), int(wall.y));
    EXPECT_TRUE(painted.g > 170 && painted.r < 130 && painted.b < 130)
        << "not green: " << int(painted.r) << "," << int(painted.g) << "," << int(painted.b);
    const Rgba bare = target.pixel(int(wall.x), int(wall.y + 120));
    EXPECT_GT(bare.r, 220) << "paint where the child did not paint";

    const json trace = unshifted(sim->run());
    const auto seen = probesByKey(trace, 1);
    auto marksAt = [&](const char* at) {
        return seen.at(std::string(kMarks) + " .childCount@" + at).get<int>();
    };
    EXPECT_GT(marksAt("4.6"), 20);
    EXPECT_GT(marksAt("5.9"), marksAt("4.6"));
    EXPECT_EQ(marksAt("6.4"), 0);
    EXPECT_GT(marksAt("10.0"), 20);
    EXPECT_EQ(seen.at("Canvas/Wall/Decorations/DecorClock .active@10.0"), true);
    EXPECT_EQ(seen.at("Canvas/Done .active@11.5"), true);
    EXPECT_EQ(sceneNames(trace),
              (std::vector<std::string>{"Menu", "WallPainting", "Loading", "Menu"}));
}

}  // namespace
}  // namespace pimpo::test
