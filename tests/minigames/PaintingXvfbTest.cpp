// The five painting and drawing games in a real window on a virtual X display, each started from
// the menu's button and played to its end with real X mouse input (XTest): taps, strokes, held
// fingers, all aimed at where the scene shows things at that moment. Each ends back in the menu.
#include <functional>

#include "minigames/lines/mousePositionLines.h"
#include "minigames/wires/plug.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "tests/support/MenuPaging.h"
#include "tests/support/XvfbHarness.h"

namespace pimpo::test {
namespace {

#ifdef PIMPO_HAVE_XTEST

using Where = std::function<Vec2(Scene&)>;

// The lookup runs when a gesture begins, not when the list is built, so a path may name something
// in a scene that is not open yet. If nothing is found, the failure is recorded and the finger
// goes to the bare offset. The offset is in screen pixels, as it is added after the conversion to
// the screen.
Where at(const std::string& path, Vec2 offset = {}) {
    return [path, offset](Scene& s) {
        const Entity* e = s.find(path);
        const std::optional<Vec2> p = e ? elementScreenCentre(*e) : std::nullopt;
        if (!p) ADD_FAILURE() << "nothing on screen at " << path;
        return p.value_or(Vec2{}) + offset;
    };
}
// A point of the world through the main camera.
Where world(Vec2 w) {
    // The point is taken on the plane z = 0. Without a main camera it becomes (0, 0) and, unlike
    // in at(), no failure is recorded.
    return [w](Scene& s) {
        const Camera* c = mainCamera(s);
        return c ? c->worldToScreen({w.x, w.y, 0}) : Vec2{};
    };
}

// One gesture of the child: the finger goes down at the first point, moves along the others a
// few pixels a frame, stays `holdFrames` at the end and goes up.
struct Gesture {
    // Needs at least one entry, because the press reads the first point without a check.
    std::vector<Where> path;
    int holdFrames = 2;
    // Frames spent on each leg between two neighbouring points. A gesture with one point has no
    // legs, so the value does not matter there.
    int stepsPerLeg = 16;
};
Gesture tap(Where w) {
    return {{std::move(w)}, 3, 1};
}
// Three points at 16 steps make two legs, so the finger travels for 32 frames before it is held
// and lifted.
Gesture stroke(std::vector<Where> path, int steps = 16) {
    return {std::move(path), 2, steps};
}
Gesture hold(Where w, int frames) {
    return {{std::move(w)}, frames, 1};
}

class PaintingXvfb : public XvfbFixture {
protected:
    // Opens the menu, taps `game`'s button, plays `gestures` once the game's scene is up and
    // returns once the menu is back (or a minute has gone). `during` runs every frame in the game.
    void play(const std::string& game, std::vector<Gesture> gestures,
              const std::function<void(Scene&, DesktopRunner&)>& during = {}) {
        // The menu tap becomes gesture 0, so the caller's first gesture is number 1 in the checks
        // and failure messages below.
        gestures.insert(gestures.begin(), tap(at(menuButtonPath(game))));
        DesktopOptions o = options(repoContent(), "Menu");
        std::unique_ptr<XMouse> mouse;
        size_t g = 0;
        // Each gesture walks through these stages in order, changing stage at most once a frame,
        // and then starts again at Move with the next gesture.
        enum class Stage { Move, Down, Along, Hold, Up, Between } stage = Stage::Move;
        std::vector<Vec2> points;
        size_t leg = 0;
        int step = 0;
        // `mark` is the frame in which the current stage began and the base of its waits.
        // `gameSince` is the frame in which the game's scene was first seen.
        long mark = 0, gameSince = -1;
        // The callback keeps its state in the locals above by reference. That works because run()
        // is called and returns inside this function.
        o.onFrame = [&](DesktopRunner& r) {
            Scene& scene = r.engine().scene();
            const InputState& in = r.engine().input();
            const std::string name = scene.info().name;
            if (name == game) {
                // Must come before reachedGame is set: only the first frame in the game counts, so
                // the settling wait of 30 frames is not pushed back each frame.
                if (!reachedGame) gameSince = r.frames();
                reachedGame = true;
                if (during) during(scene, r);
            }
            // The run also starts in the menu, so the menu means the end only once the game has
            // been seen.
            if (name == "Menu" && reachedGame) {
                backInMenu = true;
                return false;
            }
            if (r.frames() > 60 * 60) return false;
            if (r.frames() < 10) return true;
            // Made inside the callback because it needs the runner's window, which does not exist
            // before open().
            if (!mouse) {
                mouse = std::make_unique<XMouse>(xvfb_->display(), r.window()->window());
                if (!mouse->ok()) {
                    ADD_FAILURE() << "no X connection to the window";
                    return false;
                }
            }
            if (g >= gestures.size()) return true;  // waiting for the end
            // The first gesture is the menu's; the others wait for the game and a settled frame.
            if (g == 1 && (name != game || r.frames() < gameSince + 30)) return true;
            // The menu's row pages on until it shows the game's button.
            if (g == 0 && stage == Stage::Move && !menuButtonCentre(scene, game)) return true;
            Gesture& now = gestures[g];
            switch (stage) {
                // All points are worked out once, in this frame. A thing that moves later is not
                // followed, so it has to stay near its place for the length of the gesture.
                case Stage::Move:
                    points.clear();
                    for (const Where& w : now.path) points.push_back(w(scene));
                    mouse->moveTo(points[0]);
                    stage = Stage::Down, mark = r.frames();
                    return true;
                case Stage::Down:
                    // X motion reaches the engine some time after it is sent. Pressing before the
                    // pointer is within 1.5 pixels would start the gesture at the old place. After
                    // 60 frames the press goes ahead anyway.
                    if ((in.pointerPosition - points[0]).length() > 1.5f && r.frames() < mark + 60)
                        return true;
                    mouse->button(true);
                    // `leg` is the index of the point being moved to, so it starts at 1. A tap has
                    // only point 0 and therefore goes straight on to the arrival check.
                    stage = Stage::Along, leg = 1, step = 0, mark = r.frames();
                    return true;
                case Stage::Along:
                    // No movement is sent until the engine reports the button held, otherwise the
                    // beginning of a stroke would pass with the finger still up.
                    if (!in.pointerHeld) {
                        if (r.frames() < mark + 120) return true;
                        ADD_FAILURE() << "the X button press of gesture " << g << " never arrived";
                        return false;
                    }
                    if (leg < points.size()) {
                        const Vec2 a = points[leg - 1], b = points[leg];
                        // The step is raised before the division, so the first move is already
                        // 1/16 of the leg and the last lands exactly on its end. A leg of 300
                        // pixels advances 18.75 pixels a frame.
                        mouse->moveTo(a + (b - a) * (float(++step) / float(now.stepsPerLeg)));
                        if (step == now.stepsPerLeg) ++leg, step = 0;
                        return true;
                    }
                    // The hold is counted from the frame in which the engine sees the finger at
                    // the last point, not from when the move was sent.
                    if ((in.pointerPosition - points.back()).length() > 1.5f) return true;
                    stage = Stage::Hold, mark = r.frames();
                    return true;
                case Stage::Hold:
                    if (r.frames() < mark + now.holdFrames) return true;
                    mouse->button(false);
                    stage = Stage::Up, mark = r.frames();
                    return true;
                case Stage::Up:
                    // Waits for the release to arrive, so that the next press is seen as a new
                    // one. After 120 frames it goes on regardless.
                    if (in.pointerHeld && r.frames() < mark + 120) return true;
                    stage = Stage::Between, mark = r.frames();
                    return true;
                case Stage::Between:
                    if (r.frames() < mark + 12) return true;
                    ++g, stage = Stage::Move, mark = r.frames();
                    return true;
            }
            return true;
        };
        auto runner = open(std::move(o));
        ASSERT_TRUE(runner);
        runner->run();
        // A gesture counts only after its release and the pause of 12 frames. A game that returned
        // to the menu sooner than that would also fail here.
        EXPECT_EQ(g, gestures.size()) << "stuck at gesture " << g;
        EXPECT_TRUE(reachedGame) << game << " never opened from the menu";
        EXPECT_TRUE(backInMenu) << game << " did not end back in the menu";
    }
    // Set by the frame callback and read after the run. Each test gets a fresh fixture, so both
    // start out false.
    bool reachedGame = false, backInMenu = false;
};

TEST_F(PaintingXvfb, WallPaintingFromTheMenuToItsEnd) {
    int most = 0;
    WindowPixels painted, paintedDrawn;
    Vec2 strokeAt;
    play("WallPainting",
         {tap(at("Canvas/ColorTray/Content/Paint1")),
          stroke({at("Canvas/Wall", {-150, -40}), at("Canvas/Wall", {150, -40}),
                  at("Canvas/Wall", {150, 40})}),
          tap(at("Canvas/DecorTray/Content/Decor2")), tap(at("Canvas/Finish"))},
         [&](Scene& s, DesktopRunner& r) {
             Entity* m = s.find("Canvas/Wall/Marks");
             if (m == nullptr) return;
             // The highest count is kept because the marks can no longer be found once the scene
             // has closed.
             most = std::max(most, m->childCount());
             // Taken once, in the first frame with more than 15 marks and the finger up, so the
             // picture shows a finished stroke and not half of one.
             if (painted.empty() && most > 15 && !r.engine().input().pointerHeld) {
                 painted = r.window()->readPixels();
                 paintedDrawn = drawnOffscreen(r);
                 // The first leg runs from (-150, -40) to (150, -40) around the wall's centre, so
                 // this point lies in its middle and should be covered with paint.
                 strokeAt = *elementScreenCentre(*s.find("Canvas/Wall")) + Vec2{0, -40};
             }
         });
    EXPECT_GT(most, 15) << "the stroke left no marks";
    // The window shows the orange marks, as the renderer draws them offscreen.
    ASSERT_FALSE(painted.empty());
    EXPECT_LT(meanDifference(painted, paintedDrawn), 4);
    const Rgba orange = painted.pixel(int(strokeAt.x), int(strokeAt.y));
    EXPECT_TRUE(orange.r > 230 && orange.g > 120 && orange.g < 190 && orange.b < 90)
        << int(orange.r) << "," << int(orange.g) << "," << int(orange.b);
    if (HasFailure()) keep(painted, "wall.png");
}

TEST_F(PaintingXvfb, DecoratingFromTheMenuToItsEnd) {
    int strokes = 0;
    bool dots = false;
    play("Decorating",
         {tap(at("Canvas/GlazeTray/Content/Glaze2")), tap(at("Canvas/Tab1")),
          tap(at("Canvas/BrushTray/Content/Paint1")),
          stroke({at("Canvas/Cake/Glaze", {-100, 5}), at("Canvas/Cake/Glaze", {100, 5})}),
          tap(at("Canvas/Tab2")), tap(at("Canvas/SprinkleTray/Content/Sprinkle1")),
          tap(at("Canvas/Finish"))},
         [&](Scene& s, DesktopRunner&) {
             // Both results are gathered while the game runs and only ever go up, so they survive
             // the change back to the menu.
             if (Entity* e = s.find("Canvas/Strokes")) strokes = std::max(strokes, e->childCount());
             if (Entity* e = s.find("Canvas/Sprinkles0/Dots")) dots = dots || e->activeSelf();
         });
    EXPECT_GT(strokes, 10);
    EXPECT_TRUE(dots);
}

TEST_F(PaintingXvfb, WiresFromTheMenuToItsEnd) {
    // Starts at one for each wire. If the trail were never found, the value would stay 3 and the
    // check at the end would fail.
    int least = 3;
    std::vector<Gesture> g;
    for (const char* c : {"Red", "Blue", "Green"}) {
        const std::string wire = std::string("Canvas/Board/") + c;
        // "Red" drags Canvas/Board/RedWire/RedEnd to Canvas/Board/RedLamp/Socket, in 24 moves
        // instead of the usual 16.
        g.push_back(stroke({at(wire + "Wire/" + c + "End"), at(wire + "Lamp/Socket")}, 24));
    }
    play("Wires", std::move(g), [&](Scene& s, DesktopRunner&) {
        if (Entity* t = s.find("Canvas/Trail")) least = std::min(least, t->get<plug>()->count);
    });
    EXPECT_LE(least, 0) << "not every lamp was plugged in";
}

TEST_F(PaintingXvfb, RevealMaskFromTheMenuToItsEnd) {
    float bar = 0;
    std::vector<Gesture> g;
    // The lens rides 1 world unit (36 pixels at 360 high) above the finger.
    for (const char* t : {"Ball", "Teddy", "Apple", "Fish", "Block"})
        g.push_back(hold(at(std::string("Canvas/Things/") + t, {0, -36}), 100));
    play("RevealMask", std::move(g), [&](Scene& s, DesktopRunner&) {
        // The largest fill is kept, since the bar is gone when the test checks it. Five finds of a
        // fifth each make 1.
        if (Entity* f = s.find("Canvas/Bar/Fill")) bar = std::max(bar, f->get<Image>()->fillAmount);
    });
    EXPECT_FLOAT_EQ(bar, 1.0f);
}

TEST_F(PaintingXvfb, LineDrawingFromTheMenuToItsEnd) {
    int figure = 0;
    // A closed square, an open W and a closed triangle, given in world units so that they do not
    // depend on the window's size.
    play("LineDrawing",
         {stroke({world({-2.2f, -2.2f}), world({2.2f, -2.2f}), world({2.2f, 2.2f}),
                  world({-2.2f, 2.2f}), world({-2.2f, -2.2f})}),
          stroke({world({-4.5f, 2}), world({-2.2f, -2}), world({0, 1.5f}), world({2.2f, -2}),
                  world({4.5f, 2})}),
          stroke({world({0, 2.8f}), world({3, -2.2f}), world({-3, -2.2f}), world({0, 2.8f})})},
         [&](Scene& s, DesktopRunner&) {
             // The highest value is remembered because the pencil's scene is closed by the time of
             // the check, which expects 2 after the three strokes.
             if (Entity* p = s.find("Pencil"))
                 figure = std::max(figure, p->get<mousePositionLines>()->count);
         });
    EXPECT_EQ(figure, 2);
}

#endif

}  // namespace
}  // namespace pimpo::test
