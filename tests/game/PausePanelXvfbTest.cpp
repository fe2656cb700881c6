// The pause panel in a real window on a virtual X display, driven by real X input: Escape from
// the keyboard opens it over the game, a mouse click on the continue picture closes it, and a
// second Escape ends the run while closing nothing else first.
#include "tests/support/XvfbHarness.h"

#ifdef PIMPO_HAVE_XTEST
#include <X11/keysym.h>
#endif

namespace pimpo::test {
namespace {

class PausePanelXvfbTest : public XvfbFixture {};

TEST_F(PausePanelXvfbTest, EscapeOpensThePanelAClickContinuesASecondEscapeQuits) {
#ifdef PIMPO_HAVE_XTEST
    DesktopOptions o = options(repoContent(), "TidyUp");
    enum class Phase { Settle, Opening, Open, Clicking, Closed, Quitting } phase = Phase::Settle;
    std::unique_ptr<XMouse> mouse;
    Display* keys = XOpenDisplay(xvfb_->display().c_str());
    ASSERT_NE(keys, nullptr);
    auto escape = [&] {
        const KeyCode code = XKeysymToKeycode(keys, XK_Escape);
        XTestFakeKeyEvent(keys, code, True, CurrentTime);
        XTestFakeKeyEvent(keys, code, False, CurrentTime);
        XFlush(keys);
    };
    long phaseFrame = 0;
    WindowPixels shown, closed;
    double frozenAt = -1, timeAfter = -1;
    bool quitAsked = false;
    o.onFrame = [&](DesktopRunner& r) {
        auto next = [&](Phase p) {
            phase = p;
            phaseFrame = r.frames();
        };
        const double t = r.engine().scene().time().time;
        switch (phase) {
            case Phase::Settle:
                if (r.frames() < 10) return true;
                mouse = std::make_unique<XMouse>(xvfb_->display(), r.window()->window());
                if (!mouse->ok()) {
                    ADD_FAILURE() << "no X connection to the window";
                    return false;
                }
                escape();
                next(Phase::Opening);
                return true;
            case Phase::Opening:
                if (!r.pausePanel().isOpen()) return r.frames() - phaseFrame < 300;
                frozenAt = t;
                next(Phase::Open);
                return true;
            case Phase::Open: {
                if (r.frames() - phaseFrame < 5) return true;
                EXPECT_DOUBLE_EQ(t, frozenAt);  // no game time under the panel
                shown = r.window()->readPixels();
                const Screen s = r.engine().screen();
                const SDL_FRect c = PausePanel::layout(s.width, s.height).pictures[1];
                mouse->moveTo({c.x + c.w / 2, float(s.height) - (c.y + c.h / 2)});
                mouse->button(true);
                mouse->button(false);
                next(Phase::Clicking);
                return true;
            }
            case Phase::Clicking:
                if (r.pausePanel().isOpen()) return r.frames() - phaseFrame < 300;
                next(Phase::Closed);
                return true;
            case Phase::Closed:
                if (r.frames() - phaseFrame < 5) return true;
                timeAfter = t;
                closed = r.window()->readPixels();
                escape();
                quitAsked = true;
                next(Phase::Quitting);
                return true;
            case Phase::Quitting:
                if (r.pausePanel().isOpen() && r.frames() - phaseFrame < 300) {
                    escape();  // the second Escape
                    return true;
                }
                return r.frames() - phaseFrame < 300;
        }
        return false;
    };
    auto runner = open(std::move(o));
    ASSERT_TRUE(runner);
    runner->run();
    XCloseDisplay(keys);
    ASSERT_GE(frozenAt, 0) << "Escape did not open the panel";
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(timeAfter, frozenAt) << "the game did not go on after continue";
    // The window showed the panel: the green continue picture at its centre, gone once closed.
    const Screen s = runner->engine().screen();
    const Rgba centre =
        shown.pixel(s.width / 2 - 22, s.height / 2);  // the disc, beside the triangle
    EXPECT_TRUE(centre.g > centre.r + 40) << int(centre.r) << "," << int(centre.g);
    EXPECT_GT(regionDifference(shown, closed, {float(s.width) / 2, float(s.height) / 2}, {60, 30}),
              20);
    EXPECT_TRUE(quitAsked);
    EXPECT_LT(runner->frames() - phaseFrame, 300) << "the second Escape did not end the run";
    if (HasFailure()) keep(shown, "pause-panel.png");
#endif
}

}  // namespace
}  // namespace pimpo::test
