// Connect the dots: segments fixed at each reached dot, only the next dot live, closed figures
// finished back at their first dot and open ones at their last, the finger lifted in line mode
// (segments stay) and in trail mode (the figure starts again); and a child drawing the three
// figures from the menu's button to the way back.
#include <SDL.h>

#include "minigames/lines/mousePositionLines.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "sequencing/DotsAnimation.h"
#include "tests/minigames/PaintingFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// World units to pixels on the 1280 x 720 screen (camera of orthographic size 5 at the origin).
Vec2 pixel(Vec2 world) {
    // The screen's 720 pixels cover 10 world units, hence 72 per unit, and the origin falls at the
    // centre: (-3, 0) becomes (424, 360).
    return {640 + 72 * world.x, 360 + 72 * world.y};
}

// Pointer events: down at the first point, then along the points a few pixels a frame, then up.
double trace(json& events, double at, const std::vector<Vec2>& worldPoints, bool lift = true) {
    // Times chain from stroke to stroke: each leg takes 16 moves of 1/60 s and the end adds 0.1 s,
    // so one leg begun at 0.2 returns about 0.567. The result includes that 0.1 s even when `lift`
    // is false, and the pointer then stays down.
    const Vec2 start = pixel(worldPoints.front());
    events.push_back({{"at", at}, {"do", "pointerDown"}, {"x", start.x}, {"y", start.y}});
    for (size_t k = 1; k < worldPoints.size(); ++k) {
        const Vec2 a = pixel(worldPoints[k - 1]), b = pixel(worldPoints[k]);
        for (int s = 1; s <= 16; ++s) {
            at += 1.0 / 60;
            // `s` runs from 1 to 16, so a leg skips its start, already sent by the leg before, and
            // lands exactly on its end point.
            const Vec2 p = a + (b - a) * (float(s) / 16);
            events.push_back({{"at", at}, {"do", "pointerMove"}, {"x", p.x}, {"y", p.y}});
        }
    }
    at += 0.1;
    if (lift) events.push_back({{"at", at}, {"do", "pointerUp"}});
    return at;
}

// One figure of `n` dots in a row at x = -3, -1, 1, ... (world units), y 0; its events emit one
// particle of "Counter" each, so the particle count is the number of times they ran.
json figureScene(int n, bool line, bool trail, bool open) {
    json dots = json::array();
    // Dot 1 alone starts enabled and playing, because the stroke sets out from dot 0 and dot 1 is
    // the first one to reach.
    for (int i = 0; i < n; ++i) {
        dots.push_back({{"name", "D" + std::to_string(i)},
                        {"tag", "dot"},
                        {"position", {-3 + 2 * i, 0}},
                        {"components",
                         {{{"type", "CircleTrigger"}, {"radius", 0.3}, {"enabled", i == 1}},
                          {{"type", "DotsAnimation"},
                           {"scale", {1.3, 1.3}},
                           {"endScale", {1, 1}},
                           {"duration", 0.5},
                           {"play", i == 1}}}}});
    }
    json figure = {
        {"parent", "Figure"},
        {"useLine", line},
        {"useParticle", trail},
        {"notFull", open},
        {"events", {{{"target", "Counter"}, {"call", "ParticleSystem.Emit"}, {"argument", 1}}}}};
    // Each reference is written only for the mode that uses it, so a line figure names no particle
    // and a trail figure names no line.
    if (line) figure["line"] = "Figure/Line";
    if (trail) figure["particle"] = "Cursor/Trail";
    // Dots and Line are the Figure's children 0 and 1, so the first segment added during play
    // becomes child 2. Line starts with both points on dot 0, and Counter's 1000 s lifetime keeps
    // its particles countable for the whole test.
    return {
        {"entities",
         {{{"name", "Camera"},
           {"tag", "MainCamera"},
           {"position", {0, 0, -10}},
           {"components", {{{"type", "Camera"}}}}},
          {{"name", "Counter"},
           {"components",
            {{{"type", "ParticleSystem"},
              {"playOnAwake", false},
              {"startLifetime", 1000},
              {"startSpeed", 0}}}}},
          {{"name", "Figure"},
           {"children",
            {{{"name", "Dots"}, {"children", dots}},
             {{"name", "Line"},
              {"components", {{{"type", "LineRenderer"}, {"points", {{-3, 0}, {-3, 0}}}}}}}}}},
          {{"name", "Cursor"},
           {"components",
            {{{"type", "CircleTrigger"}, {"radius", 0.2}, {"enabled", false}},
             {{"type", "mousePositionLines"}, {"dotTag", "dot"}, {"list", {figure}}}}},
           {"children",
            {{{"name", "Trail"},
              {"active", false},
              {"components",
               {{{"type", "ParticleSystem"}, {"worldSpace", true}, {"playOnAwake", false}}}}}}}}}}};
}

class LineDrawing : public PaintingTest {
protected:
    // Both files have to be written before the simulator opens the folder, and `events` must
    // already hold every stroke, since it goes in as part of the input.
    void openFigure(int n, bool line, bool trail, bool open, const json& events) {
        dir.write("build.json", {{"scenes", {"scenes/Figure.json"}}});
        dir.write("scenes/Figure.json", figureScene(n, line, trail, open));
        PaintingTest::open("Figure", {{"events", events}}, dir.root());
    }
    int fired() { return get<ParticleSystem>("Counter")->particleCount(); }
    // The scene's own "Line" has another name and is not counted, so the result is the number of
    // segments added during play.
    int newLines() {
        int k = 0;
        for (const Entity* c : find("Figure")->children()) k += c->name() == "New Created Line";
        return k;
    }
    // Trigger and animation must both be on, so a false result means that at least one of them is
    // off, not necessarily both.
    bool live(int i) {
        Entity* d = find("Figure/Dots/D" + std::to_string(i));
        return d->get<CircleTrigger>()->enabled() && d->get<DotsAnimation>()->play;
    }
    TempContent dir;
};

TEST_F(LineDrawing, AClosedFigureFixesASegmentPerDotAndFinishesBackAtItsFirst) {
    json events = json::array();
    // The way back goes round by y = 2, clear of dots 1 and 2. The finger stays down, so the final
    // checks see the finish without the effects of a lift.
    const double end =
        trace(events, 0.2, {{-3, 0}, {-1, 0}, {1, 0}, {3, 0}, {3, 2}, {-3, 2}, {-3, 0}}, false);
    openFigure(4, true, false, false, events);
    // Three legs of 16 frames end at 0.2 + 0.8 = 1.0 s; the extra 0.05 s lets the last dot's
    // contact be handled before the finger has gone far up.
    until(0.2 + 3 * 16 / 60.0 + 0.05);  // at the last dot
    EXPECT_EQ(newLines(), 3);
    EXPECT_EQ(fired(), 0);
    EXPECT_TRUE(live(0));  // a closed figure goes back to its first dot
    EXPECT_FALSE(live(3));
    until(end + 0.1);
    // Every dot reached adds a line, the finishing one included: dots 1, 2 and 3 gave three, and
    // dot 0 gives the fourth.
    EXPECT_EQ(newLines(), 4);
    EXPECT_EQ(fired(), 1);
    // The fixed segments run dot to dot.
    const LineRenderer* first = get<LineRenderer>("Figure/Line");
    EXPECT_EQ(first->points[0], (Vec3{-3, 0, 0}));
    EXPECT_EQ(first->points[1], (Vec3{-1, 0, 0}));
}

TEST_F(LineDrawing, AnOpenFigureFinishesAtItsLastDotAndItsFirstDotThenDoesNothing) {
    json events = json::array();
    double t = trace(events, 0.2, {{-3, 0}, {-1, 0}, {1, 0}});
    // The second stroke starts one unit above dot 2 and comes down on dot 0 from above, so dot 0
    // is the only dot it meets.
    trace(events, t + 0.3, {{1, 1}, {-3, 1}, {-3, 0}});  // back onto dot 0, now live
    openFigure(3, true, false, true, events);
    until(t);
    EXPECT_EQ(fired(), 1);
    EXPECT_TRUE(live(0));
    // The second stroke is over about 0.93 s after `t`, so a second finish would have been counted
    // by now.
    until(t + 2);
    EXPECT_EQ(fired(), 1) << "the first dot finished an open figure again";
}

TEST_F(LineDrawing, LiftingInLineModeKeepsTheFixedSegmentsAndGoesOnFromTheLastDot) {
    json events = json::array();
    double t = trace(events, 0.2, {{-3, 0}, {-1, 0}, {0, 1}});  // lifted between dots 1 and 2
    t = trace(events, t + 0.3, {{-1, 0.5}, {1, 0}}, false);
    openFigure(3, true, false, true, events);
    // The lift comes 0.1 s after the 32nd move, so this stops 0.05 s after it and well before the
    // next stroke, which starts 0.3 s after the lift.
    until(0.2 + 32 / 60.0 + 0.15);
    ASSERT_EQ(newLines(), 1);
    const Entity* segment = find("Figure")->child(2);
    // The same renderer is read again after the second stroke, so going on has to reuse the
    // collapsed segment and not leave it behind for a new one.
    const LineRenderer* free = segment->get<LineRenderer>();
    EXPECT_EQ(free->points[1], free->points[0]) << "the unfinished segment did not collapse";
    EXPECT_EQ(get<LineRenderer>("Figure/Line")->points[1], (Vec3{-1, 0, 0}));
    until(t + 0.1);
    // The second stroke began at (-1, 0.5), yet the segment must start at dot 1's own centre: the
    // last dot reached sets the start, not the new touch.
    EXPECT_EQ(free->points[0], (Vec3{-1, 0, 0}));
    EXPECT_EQ(free->points[1], (Vec3{1, 0, 0}));
    EXPECT_EQ(fired(), 1);
}

TEST_F(LineDrawing, LiftingInTrailModeMakesDotOneTheOnlyLiveDotAgain) {
    json events = json::array();
    const double t = trace(events, 0.2, {{-3, 0}, {-1, 0}, {1, 0}, {3, 0}, {3, 1}});
    openFigure(5, false, true, false, events);
    // This falls in the last leg, between dot 3 and the lift, when dots 1 to 3 have been reached
    // and only dot 4 is still to come.
    until(t - 0.15);
    EXPECT_TRUE(find("Cursor/Trail")->activeSelf());
    EXPECT_TRUE(get<ParticleSystem>("Cursor/Trail")->isPlaying());
    EXPECT_TRUE(live(4));
    until(t + 0.1);
    EXPECT_FALSE(find("Cursor/Trail")->activeSelf());
    // Dot 4 was live just before the lift, so this checks both that it is switched off and that
    // dot 1 is switched back on.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(live(i), i == 1) << "dot " << i;
    EXPECT_TRUE(get<mousePositionLines>("Cursor")->once);
}

TEST_F(LineDrawing, AfterTheLastFigureItsFirstDotKeepsFinishingIt) {
    json events = json::array();
    double t = trace(events, 0.2, {{-3, 0}, {-1, 0}, {1, 0}, {1, 1}, {-3, 1}, {-3, 0}});
    trace(events, t + 0.3, {{-3, 1}, {-3, 0}});
    openFigure(3, true, false, false, events);
    until(t);
    EXPECT_EQ(fired(), 1);
    // The list holds a single figure, so the index stays at 0 after the finish and does not run
    // past the end.
    EXPECT_EQ(get<mousePositionLines>("Cursor")->count, 0);
    until(t + 1.5);
    // A closed figure counts again when its first dot is touched again, unlike the open figure,
    // whose count stays at 1.
    EXPECT_EQ(fired(), 2);
}

TEST_F(LineDrawing, AnEmptyListOrMissingPartsDoNothing) {
    // "Empty" has no list at all, while "Bare" has a figure with both modes on but no parent,
    // line, particle or events to work with.
    dir.write("build.json", {{"scenes", {"scenes/Bare.json"}}});
    dir.write("scenes/Bare.json", json::parse(R"({"entities": [
        {"name": "Camera", "components": [{"type": "Camera"}]},
        {"name": "Empty", "components": [{"type": "mousePositionLines"}]},
        {"name": "Bare", "components": [{"type": "CircleTrigger"}, {"type": "mousePositionLines",
            "list": [{"useLine": true, "useParticle": true}]}]}]})"));
    json events = json::array();
    trace(events, 0.1, {{0, 0}, {1, 1}});
    PaintingTest::open("Bare", {{"events", events}}, dir.root());
    until(1);
    // The three entities are those of the scene file, so the stroke created no segment.
    EXPECT_EQ(scene().entityCount(), 3u);
}

TEST_F(LineDrawing, AChildDrawsTheThreeFiguresAndGoesBackToTheMenu) {
    json events = json::array();
    double t =
        trace(events, 3.0, {{-2.2, -2.2}, {2.2, -2.2}, {2.2, 2.2}, {-2.2, 2.2}, {-2.2, -2.2}});
    t = trace(events, t + 0.5, {{-4.5, 2}, {-2.2, -2}, {0, 1.5}, {2.2, -2}, {4.5, 2}});
    const double triangle = t + 0.5;
    // The triangle is split in two calls so that the finger rests 0.1 s on the third corner. At
    // `lastSide` two sides are drawn and the figure is not finished yet, which is when the picture
    // is taken.
    t = trace(events, triangle, {{0, 2.8}, {3, -2.2}, {-3, -2.2}}, false);
    const double lastSide = t;
    t = trace(events, t, {{-3, -2.2}, {0, 2.8}});
    json probes = json::array({probeAt(t + 1.5, "Canvas/Done", "", "active")});
    // The run lasts 7 s beyond the last stroke, leaving time for the check mark and the way back
    // through Loading to the menu.
    openFromMenu("LineDrawing", {{"events", events}, {"probes", probes}, {"seconds", t + 7}});
    until(lastSide);
    ASSERT_EQ(scene().info().name, "LineDrawing");
    EXPECT_FALSE(find("Figures/Square")->activeSelf());
    EXPECT_FALSE(find("Figures/Zigzag")->activeSelf());
    // The index counts from 0, so 2 is the triangle, the third figure.
    EXPECT_EQ(get<mousePositionLines>("Pencil")->count, 2);

    auto made = OffscreenTarget::create(1280, 720);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OffscreenTarget>>(made));
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(made);
    {
        Renderer renderer(target.renderer(), repoContent(), nullptr);
        renderer.draw(scene());
    }
    // Two green sides drawn: half way along the right side and along the bottom.
    for (Vec2 w : {Vec2{1.5f, 0.3f}, Vec2{0, -2.2f}}) {
        // The right side runs from (0, 2.8) to (3, -2.2), so its middle is (1.5, 0.3), which is
        // read at pixel (748, 381).
        const Vec2 p = pixel(w);
        const Rgba c = target.pixel(int(p.x), int(p.y));
        EXPECT_TRUE(c.g > 170 && c.r < 140 && c.b < 140)
            << "no green side at " << w.x << "," << w.y << ": " << int(c.r) << "," << int(c.g)
            << "," << int(c.b);
    }
    // `until` stopped at `lastSide`; `run` plays the rest, the closing side included, before the
    // scenes and the probe are checked.
    const json trace = unshifted(sim->run());
    EXPECT_EQ(sceneNames(trace),
              (std::vector<std::string>{"Menu", "LineDrawing", "Loading", "Menu"}));
    for (const auto& p : eventsOf(trace, "probe")) EXPECT_EQ(p["value"], true) << "no check mark";
}

}  // namespace
}  // namespace pimpo::test
