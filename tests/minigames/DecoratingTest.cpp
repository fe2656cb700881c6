// The cake-decorating scene: strokes only over the glaze, sprinkle variants by number in every
// group, tray arrows on the shown tray, tabs, the bin starting again; and a child decorating a
// cake from the menu's button to the way back.
#include <SDL.h>

#include "minigames/decorating/Decorate.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"
#include "tests/minigames/PaintingFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// Drives the decorating script in two ways, by calling its methods directly and by playing timed
// pointer events through the simulator. Results are read from the entities under the canvas: how
// many strokes the container holds, which trays and variants are active, where tray contents
// stand, and which colours and sprites the pictures have. The helpers look up their entity at each
// call, so they keep working after open() loads a scene again. The last test starts from the menu
// and also checks drawn pixels and the order of scenes.
constexpr const char* kStrokes = "Canvas/Strokes";
// The position in this list is the number Sprinkle takes, so 1 means Dots. Reordering it breaks
// the checks on both groups.
const char* const kVariants[] = {"Sticks", "Dots", "Stars"};

class Decorating : public PaintingTest {
protected:
    Decorate& cake() { return *get<Decorate>("Canvas/Decorate"); }
    int strokes() { return find(kStrokes)->childCount(); }
    // The container handed to OnDragBrush, the same entity whose children strokes() counts.
    EntityRef strokeBox() { return EntityRef(find(kStrokes)); }
};

// Down on the glaze, off it onto the plate and back, without lifting the finger.
TEST_F(Decorating, StrokesLandOnlyOverTheGlazeAndResumeWhenTheFingerComesBack) {
    // Opened once only to read screen positions. The events are built from them, and the scene is
    // then opened again with those events.
    open("Decorating");
    const Vec2 glaze = screenOf("Canvas/Cake/Glaze");
    const Vec2 plate = screenOf("Canvas/Cake/Base") + Vec2{0, -110};
    json events = json::array();
    events.push_back({{"at", 0.3}, {"do", "pointerDown"}, {"x", glaze.x - 120}, {"y", glaze.y}});
    auto move = [&](double at, Vec2 p) {
        events.push_back({{"at", at}, {"do", "pointerMove"}, {"x", p.x}, {"y", p.y}});
    };
    // Three runs of ten moves with the finger held down: x from -110 to -20 on the glaze at 0.32
    // to 0.50 s, along the plate at 0.62 to 0.80 s, and from 10 to 100 on the glaze at 1.02 to
    // 1.20 s.
    for (int i = 1; i <= 10; ++i) move(0.3 + 0.02 * i, glaze + Vec2{-120.0f + 10 * float(i), 0});
    for (int i = 1; i <= 10; ++i) move(0.6 + 0.02 * i, plate + Vec2{float(i) * 5, 0});
    for (int i = 1; i <= 10; ++i) move(1.0 + 0.02 * i, glaze + Vec2{float(i) * 10, 0});
    events.push_back({{"at", 1.4}, {"do", "pointerUp"}});
    open("Decorating", {{"events", events}});
    // 0.59, 0.99 and 1.39 s fall in the pauses after each run, so each count covers one finished
    // run. At least 8 strokes are asked of 10 moves, leaving room for two that make none.
    until(0.59);
    const int overGlaze = strokes();
    EXPECT_GE(overGlaze, 8);
    until(0.99);
    EXPECT_LE(strokes(), overGlaze + 2) << "strokes painted on the plate";  // the frame it leaves
    const int offGlaze = strokes();
    until(1.39);
    EXPECT_GE(strokes(), offGlaze + 8) << "painting did not resume over the glaze";
    for (Entity* s : find(kStrokes)->children()) {
        // Every stroke sits on the glaze picture's band.
        EXPECT_GT(s->get<UiRect>()->anchoredPosition().y, 0) << "a stroke below the glaze";
    }
}

TEST_F(Decorating, SprinkleShowsTheSameVariantInEveryGroupAndAnUnknownOneHidesThem) {
    open("Decorating");
    cake().Sprinkle(1);
    for (int g = 0; g < 2; ++g)
        for (int j = 0; j < 3; ++j) {
            const std::string path = "Canvas/Sprinkles" + std::to_string(g) + "/" + kVariants[j];
            EXPECT_EQ(find(path)->activeSelf(), j == 1) << path;
        }
    // 3 is one past the last variant. Dots is on from the call before, so this shows that an
    // unknown number also clears what was showing.
    cake().Sprinkle(3);
    for (int g = 0; g < 2; ++g)
        for (const char* v : kVariants)
            EXPECT_FALSE(find("Canvas/Sprinkles" + std::to_string(g) + "/" + v)->activeSelf());
}

TEST_F(Decorating, ArrowsMoveOnlyTheShownTrayAndChooseShowsOnlyItsTray) {
    open("Decorating");
    auto* glazeContent = get<UiRect>("Canvas/GlazeTray/Content");
    auto* brushContent = get<UiRect>("Canvas/BrushTray/Content");
    // 30 frames let a movement finish, so up 120 and down 120 must end at 0 again.
    cake().arrow(120);
    frames(30);
    cake().arrow(-120);
    frames(30);
    EXPECT_NEAR(glazeContent->anchoredPosition().y, 0, 1e-3);
    cake().arrow(120);
    // Nine frames leave the content partway. If it stood at 70, the next press would have to end
    // at 130, not at 120 + 60 = 180.
    frames(9);
    const float mid = glazeContent->anchoredPosition().y;
    cake().arrow(60);  // from where the content is at this press
    frames(30);
    EXPECT_NEAR(glazeContent->anchoredPosition().y, mid + 60, 1e-3);
    EXPECT_EQ(brushContent->anchoredPosition().y, 0);  // hidden tray: not moved

    cake().Choose(EntityRef(find("Canvas/BrushTray")));
    EXPECT_FALSE(find("Canvas/GlazeTray")->activeSelf());
    EXPECT_TRUE(find("Canvas/BrushTray")->activeSelf());
    cake().Choose(EntityRef(find("Canvas/Home")));  // not a tray: every tray hides
    for (const char* t :
         {"Canvas/GlazeTray", "Canvas/BrushTray", "Canvas/SprinkleTray", "Canvas/DecorTray"})
        EXPECT_FALSE(find(t)->activeSelf()) << t;
}

TEST_F(Decorating, TrashStartsAgainAndPaintingGoesOnInTheLastBrushColour) {
    open("Decorating");
    cake().Trash();  // before any stroke: nothing to empty
    // Painting is switched on directly here, without a tap in the brush tray.
    cake().brush_check = true;
    cake().BrushColor(4);
    cake().BrushColor(17);  // no such colour: the blue stays
    cake().Glaze(2);
    // -1 is out of range and must leave colour 2 in place; the glaze colour checked below would
    // show any change.
    cake().Glaze(-1);
    cake().Sprinkle(0);
    for (int i = 0; i < 10; ++i) cake().OnDragBrush(strokeBox());
    // A decoration from the tray's button, as the scene's selection gives it.
    currentPointerEventSystem(scene())->setSelected(find("Canvas/DecorTray/Content/Decor1"));
    cake().Decoratee();
    frames(1);
    EXPECT_EQ(strokes(), 10);
    const Color blue = get<Image>("Canvas/Cake/Glaze")->color;  // #8FD6FF
    EXPECT_NEAR(blue.r, 0x8F / 255.0, 1e-4);
    EXPECT_NEAR(blue.b, 1, 1e-4);
    EXPECT_TRUE(find("Canvas/Decorations/Decor2")->activeSelf());
    EXPECT_EQ(get<Image>("Canvas/Decorations/Decor2")->sprite, "sprites/star.png");

    cake().Trash();
    EXPECT_EQ(strokes(), 10);  // gone at the frame's end
    frames(1);
    EXPECT_EQ(strokes(), 0);
    EXPECT_EQ(get<Image>("Canvas/Cake/Glaze")->color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(find("Canvas/Decorations/Decor0")->activeSelf());
    EXPECT_FALSE(find("Canvas/Sprinkles0/Sticks")->activeSelf());
    // Neither brush_check nor BrushColor is set again after Trash, so a blue stroke here shows
    // that both outlast it.
    cake().OnDragBrush(strokeBox());
    frames(1);
    ASSERT_EQ(strokes(), 1);
    EXPECT_EQ(find(kStrokes)->child(0)->get<Image>()->material.path, "materials/paint_blue.json");
}

TEST_F(Decorating, WithoutASelectionOrReferencesNothingHappens) {
    TempContent dir;
    // Each list holds one null entry, so index 0 is within range and the calls meet the empty
    // reference itself, not an index that is too large.
    dir.write("build.json", {{"scenes", {"scenes/Bare.json"}}});
    dir.write("scenes/Bare.json", json::parse(R"({"entities": [
        {"name": "EventSystem", "components": [{"type": "PointerEventSystem"}]},
        {"name": "D", "components": [{"type": "Decorate", "scrollChoose": [null],
            "glaze": [null], "colors": ["#FF0000"], "brushMaterial": ["materials/x.json"],
            "cds": [{"sprinkles": [null]}], "decor": [null]}]}]})"));
    open("Bare", json::object(), dir.root());
    Decorate& d = *get<Decorate>("D");
    // Switched on so that this flag is not what keeps OnDragBrush from adding a stroke.
    d.brush_check = true;
    d.OnDragBrush(EntityRef());
    d.OnDragDecorate();
    d.Decoratee();
    d.arrow(10);
    d.Choose(EntityRef());
    d.Glaze(0);
    d.BrushColor(0);
    d.Sprinkle(0);
    d.Trash();
    frames(2);
    // Only EventSystem and D may exist after two more frames: no call created an entity or removed
    // one, not even at a frame's end.
    EXPECT_EQ(scene().entityCount(), 2u);
}

TEST_F(Decorating, AChildDecoratesACakeAndGoesBackToTheMenu) {
    open("Decorating");
    // Positions are read before any tab is tapped, so most of these items belong to trays that are
    // not shown yet.
    auto item = [&](const char* tray, const char* name) {
        return screenOf(std::string("Canvas/") + tray + "/Content/" + name);
    };
    const Vec2 pink = item("GlazeTray", "Glaze1");
    const Vec2 brushTab = screenOf("Canvas/Tab1"), sprinkleTab = screenOf("Canvas/Tab2"),
               decorTab = screenOf("Canvas/Tab3");
    const Vec2 orange = item("BrushTray", "Paint1");
    const Vec2 dots = item("SprinkleTray", "Sprinkle1");
    const Vec2 heart = item("DecorTray", "Decor0");
    const Vec2 glaze = screenOf("Canvas/Cake/Glaze");
    const Vec2 finish = screenOf("Canvas/Finish");

    json events = json::array();
    tapAt(events, 3.0, pink);
    tapAt(events, 3.4, brushTab);
    tapAt(events, 3.8, orange);
    // The drag runs 300 pixels across at 10 above the glaze's centre; the stroke pixel below is
    // taken at the middle of that path.
    dragAt(events, 4.2, glaze + Vec2{-150, 10}, glaze + Vec2{150, 10}, 0.8);
    tapAt(events, 5.4, sprinkleTab);
    tapAt(events, 5.8, dots);
    tapAt(events, 6.2, decorTab);
    tapAt(events, 6.6, heart);
    tapAt(events, 7.4, finish);
    json probes = json::array(
        {probeAt(7.2, kStrokes, "", "childCount"), probeAt(8.5, "Canvas/Done", "", "active")});
    openFromMenu("Decorating", {{"events", events}, {"probes", probes}, {"seconds", 16}});
    // Stops after the heart is tapped at 6.6 s and before Finish at 7.4 s, while the decorated
    // cake can still be inspected and drawn.
    until(7.0);
    ASSERT_EQ(scene().info().name, "Decorating");
    EXPECT_TRUE(find("Canvas/Sprinkles0/Dots")->activeSelf());
    EXPECT_EQ(get<Image>("Canvas/Decorations/Decor1")->sprite, "sprites/painting/heart.png");

    // The screen positions are used as pixel coordinates without scaling, so the target must have
    // the simulated screen's size.
    auto made = OffscreenTarget::create(1280, 720);
    // Creation can yield something other than a target, and std::get would throw on it.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OffscreenTarget>>(made));
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(made);
    {
        Renderer renderer(target.renderer(), repoContent(), nullptr);
        renderer.draw(scene());
    }
    // The orange stroke across the glaze's middle, the pink glaze above it.
    const Rgba stroke = target.pixel(int(glaze.x), int(glaze.y + 10));
    EXPECT_TRUE(stroke.r > 230 && stroke.g > 130 && stroke.g < 190 && stroke.b < 90)
        << "no orange stroke: " << int(stroke.r) << "," << int(stroke.g) << "," << int(stroke.b);
    // 50 pixels above the line of the drag, clear of the stroke. Red is over 230 in both samples,
    // so blue tells them apart: under 90 for the orange, over 160 for the pink.
    const Rgba icing = target.pixel(int(glaze.x - 40), int(glaze.y + 60));
    EXPECT_TRUE(icing.r > 230 && icing.g < 200 && icing.b > 160)
        << "the glaze is not pink: " << int(icing.r) << "," << int(icing.g) << "," << int(icing.b);

    // Plays the rest of the timeline, including the tap on Finish. Coming in through the menu
    // moves the times, so they are moved back for the keys to match 7.2 and 8.5.
    const json trace = unshifted(sim->run());
    const auto seen = probesByKey(trace, 1);
    // The probe was made with an empty component name, which leaves the space before the dot in
    // its key.
    EXPECT_GT(seen.at(std::string(kStrokes) + " .childCount@7.2").get<int>(), 20);
    EXPECT_EQ(seen.at("Canvas/Done .active@8.5"), true);
    EXPECT_EQ(sceneNames(trace),
              (std::vector<std::string>{"Menu", "Decorating", "Loading", "Menu"}));
}

}  // namespace
}  // namespace pimpo::test
