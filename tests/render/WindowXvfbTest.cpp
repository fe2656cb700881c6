// The desktop runner in a real window on a virtual X display: the demo played with real X mouse
// input (XTest) — the treat dragged onto the kitten — and the window's pixels read back at the
// moments a child would look; and a window resized by the system, whose canvases follow.
#include "tests/support/XvfbHarness.h"

namespace pimpo::test {
namespace {

class WindowXvfbTest : public XvfbFixture {};

TEST_F(WindowXvfbTest, TheDemoPlaysWithARealMouseDragAndTheWindowShowsIt) {
#ifdef PIMPO_HAVE_XTEST
    DesktopOptions o = options(repoContent(), "Demo");
    // Each phase moves on when what it waits for is seen: X input reaches SDL asynchronously.
    enum class Phase { Settle, Press, Drag, Carry, Release, Ending, Done } phase = Phase::Settle;
    std::unique_ptr<XMouse> mouse;
    Vec2 from, to, mid;
    int step = 0;
    long phaseFrame = 0;
    constexpr int kSteps = 24;
    float indentPixels = 0;  // 100 canvas units in pixels of the view (the window less the banner)
    WindowPixels before, midDrag, midDragDrawn, ended, endedDrawn;
    std::optional<Vec2> treatMidDrag, checkCentre;
    bool pressedSeen = false, menuReached = false;

    o.onFrame = [&](DesktopRunner& r) {
        Scene& scene = r.engine().scene();
        const InputState& in = r.engine().input();
        auto next = [&](Phase p) {
            phase = p;
            phaseFrame = r.frames();
            step = 0;
        };
        switch (phase) {
            case Phase::Settle: {
                if (r.frames() < 10) return true;
                mouse = std::make_unique<XMouse>(xvfb_->display(), r.window()->window());
                if (!mouse->ok()) {
                    ADD_FAILURE() << "no X connection to the window";
                    return false;
                }
                Entity* treat = scene.find("Canvas/Play/Treat");
                Entity* mouth = scene.find("Canvas/Play/Kitten/Mouth");
                if (!treat || !mouth) {
                    ADD_FAILURE() << "the demo has no Canvas/Play/Treat or Kitten/Mouth";
                    return false;
                }
                from = *elementScreenCentre(*treat);
                // The treat rides 100 canvas units above the finger: aim it at the mouth.
                indentPixels = 100.0f * float(r.engine().screen().viewHeight()) / 1080.0f;
                to = *elementScreenCentre(*mouth) - Vec2{0, indentPixels};
                mid = from + (to - from) * 0.5f;
                before = r.window()->readPixels();
                mouse->moveTo(from);
                mouse->button(true);
                next(Phase::Press);
                return true;
            }
            case Phase::Press:
                if (!in.pointerHeld) return true;
                pressedSeen = true;
                next(Phase::Drag);
                return true;
            case Phase::Drag:
                if (step < kSteps / 2) {
                    mouse->moveTo(from + (to - from) * (float(++step) / kSteps));
                    return true;
                }
                if ((in.pointerPosition - mid).length() > 1.5f) return true;
                if (Entity* treat = scene.find("Canvas/Play/Treat"))
                    treatMidDrag = elementScreenCentre(*treat);
                midDrag = r.window()->readPixels();
                midDragDrawn = drawnOffscreen(r);
                next(Phase::Carry);
                return true;
            case Phase::Carry:
                if (step < kSteps / 2) {
                    mouse->moveTo(mid + (to - mid) * (float(++step) / (kSteps / 2)));
                    return true;
                }
                if ((in.pointerPosition - to).length() > 1.5f) return true;
                mouse->button(false);
                next(Phase::Release);
                return true;
            case Phase::Release:
                if (in.pointerHeld) return true;
                next(Phase::Ending);
                return true;
            case Phase::Ending: {
                Entity* check = scene.find("Canvas/Check");
                if (ended.empty() && check && check->activeInHierarchy() &&
                    r.frames() > phaseFrame + 1) {
                    // Once the check mark has had a moment to appear.
                    if (!checkCentre) {
                        checkCentre = elementScreenCentre(*check);
                        phaseFrame = r.frames();
                    } else if (r.frames() >= phaseFrame + 30) {
                        ended = r.window()->readPixels();
                        endedDrawn = drawnOffscreen(r);
                    }
                }
                if (scene.info().name == "Menu") {
                    menuReached = true;
                    next(Phase::Done);
                    return false;
                }
                return r.frames() < phaseFrame + 60 * 30;  // the demo ends well within 30 s
            }
            case Phase::Done:
                return false;
        }
        return false;
    };

    auto runner = open(std::move(o));
    ASSERT_TRUE(runner);
    ASSERT_NE(runner->window(), nullptr);
    EXPECT_EQ(runner->engine().screen().width, 640);
    EXPECT_EQ(runner->engine().screen().height, 360);
    EXPECT_EQ(runner->run(), 0);

    ASSERT_TRUE(pressedSeen) << "the X button press never reached the game";
    ASSERT_FALSE(midDrag.empty()) << "stuck before the middle of the drag";
    // Mid-drag the treat is drawn above the finger, where it was not before.
    ASSERT_TRUE(treatMidDrag);
    EXPECT_NEAR(treatMidDrag->x, mid.x, 2);
    EXPECT_NEAR(treatMidDrag->y, mid.y + indentPixels, 2);
    EXPECT_GT(regionDifference(midDrag, before, *treatMidDrag, {20, 12}), 20)
        << "the treat is not drawn over the finger";
    EXPECT_GT(regionDifference(midDrag, before, from, {20, 12}), 20)
        << "the treat still shows at home";
    // The window shows what the Renderer draws of the scene.
    EXPECT_LT(meanDifference(midDrag, midDragDrawn), 4);
    if (HasFailure()) keep(midDrag, "mid-drag.png"), keep(before, "before.png");

    ASSERT_FALSE(ended.empty()) << "the treat did not reach the kitten: no check mark";
    EXPECT_GT(regionDifference(ended, before, *checkCentre, {25, 25}), 20)
        << "the check mark is not drawn";
    EXPECT_LT(meanDifference(ended, endedDrawn), 4);
    EXPECT_TRUE(menuReached) << "the demo did not return to the menu";
    if (HasFailure()) keep(ended, "ended.png");
#endif
}

// A right-edge element of a solid colour: after the system resizes the window, the screen,
// canvas and the element's place on screen follow.
TEST_F(WindowXvfbTest, AResizedWindowRefitsTheCanvas) {
#ifdef PIMPO_HAVE_XTEST
    dir.write("build.json", {{"scenes", {"scenes/Edge.json"}}});
    dir.write("scenes/Edge.json", nlohmann::json::parse(R"({"entities": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "background": [0, 0, 1, 1]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
            {"name": "Edge", "components": [
                {"type": "UiRect", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                 "pivot": [1, 0.5], "anchoredPosition": [-30, 0], "sizeDelta": [90, 90]},
                {"type": "Image", "color": [0, 1, 0, 1]}]}]}]})"));
    DesktopOptions o = options(dir.root(), "");
    bool resized = false;
    WindowPixels wide;
    o.onFrame = [&](DesktopRunner& r) {
        if (r.frames() == 5) SDL_SetWindowSize(r.window()->window(), 960, 360);
        if (r.engine().screen().width == 960) {
            resized = true;
            wide = r.window()->readPixels();
            return false;
        }
        return r.frames() < 600;
    };
    auto runner = open(std::move(o));
    ASSERT_TRUE(runner);
    runner->run();
    ASSERT_TRUE(resized) << "the screen did not follow the window";
    EXPECT_EQ(wide.width, 960);
    // 90 canvas units, 30 from the right edge: 30 pixels wide, 10 from the edge, mid-height.
    const Rgba edge = wide.pixel(960 - 25, 180);
    EXPECT_TRUE(edge.g > 200 && edge.b < 60)
        << int(edge.r) << "," << int(edge.g) << "," << int(edge.b);
    const Rgba old = wide.pixel(640 - 25, 180);  // where it sat at 640 wide: background now
    EXPECT_TRUE(old.b > 200 && old.g < 60);
    if (HasFailure()) keep(wide, "resized.png");
#endif
}

}  // namespace
}  // namespace pimpo::test
