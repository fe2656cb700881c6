// The desktop's house interstitial over the menu in a real window on a virtual X display: it
// covers the menu, swallows a real mouse press aimed at the play button below, and closes with
// a real click on its close button once that has appeared, giving the menu back as it was.
#include <algorithm>

#include "platform/ads/LocalAds.h"
#include "services/AdsManager.h"
#include "tests/support/XvfbHarness.h"

namespace pimpo::test {
namespace {

// Drives the desktop runner through a sequence of phases, one step at most per frame, from a
// callback that returns true to go on and false to stop. Each phase waits for a state of the
// adverts or the input, acts on it with the real mouse and calls next. A phase that waits too long
// stops the run without changing phase, so only a full pass ends in Done and a stall can be named
// afterwards. Pictures and flags are collected on the way and judged after the run.
class ServicesXvfbTest : public XvfbFixture {};

// Without PIMPO_HAVE_XTEST the body is empty and the test passes without checking anything.
TEST_F(ServicesXvfbTest, AnInterstitialOverTheMenuClosesWithARealClickAndHoldsThePointerTillThen) {
#ifdef PIMPO_HAVE_XTEST
    DesktopOptions o = options(repoContent(), "Menu");
    enum class Phase {
        Loading,
        Covering,
        PressBelow,
        ReleaseBelow,
        WaitClose,
        PressClose,
        ReleaseClose,
        Settle,
        Done
    } phase = Phase::Loading;
    std::unique_ptr<XMouse> mouse;
    WindowPixels covered, coveredScene, after, afterScene;
    std::vector<std::string> adLines;
    long phaseFrame = 0;
    bool heldSeen = false, closeSeenWhileCovered = false;

    // Captures the locals above by reference. They are declared before the runner and so outlive
    // it, which the log sink added below needs as well.
    o.onFrame = [&](DesktopRunner& r) {
        Engine& e = r.engine();
        auto* ads = dynamic_cast<LocalAds*>(e.ads());
        if (ads == nullptr) {
            // An ASSERT would need a void return, so failures inside the callback are recorded and
            // the run is ended by returning false.
            ADD_FAILURE() << "the desktop runner has no house adverts";
            return false;
        }
        const Screen screen = e.screen();
        auto next = [&](Phase p) {
            phase = p;
            phaseFrame = r.frames();
        };
        // Frames since the phase began. The waits below are limited by frames, not seconds.
        const long inPhase = r.frames() - phaseFrame;
        switch (phase) {
            case Phase::Loading: {
                // The sink is added on the first frame alone; adding it on each one would collect
                // every line many times.
                if (r.frames() == 1) {
                    e.log().addSink([&](std::string_view l) {
                        if (l.starts_with("ads: ")) adLines.emplace_back(l);
                    });
                }
                if (!ads->isLoaded(AdKind::Interstitial)) return r.frames() < 600;
                const auto managers = e.scene().findAll<AdsManager>();
                if (managers.empty()) {
                    ADD_FAILURE() << "the menu has no AdsManager";
                    return false;
                }
                managers.front()->Interstitial(0);  // what the main menu's Ad does
                mouse = std::make_unique<XMouse>(xvfb_->display(), r.window()->window());
                if (!mouse->ok()) {
                    ADD_FAILURE() << "no X connection to the window";
                    return false;
                }
                next(Phase::Covering);
                return true;
            }
            case Phase::Covering:
                // Once the advert covers the screen, the first frames of the phase are still let
                // pass, so that it has reached the window before the pixels are read.
                if (!ads->coversScreen() || inPhase < 5) return inPhase < 120;
                covered = r.window()->readPixels();
                coveredScene = drawnOffscreen(r, false);
                if (Entity* play = e.scene().find("Canvas/Play"))
                    mouse->moveTo(*elementScreenCentre(*play));
                // The press and its release are sent in different phases, each after the engine
                // has seen the one before. X delivers them asynchronously, and a press and release
                // within one frame could go unnoticed.
                mouse->button(true);
                next(Phase::PressBelow);
                return true;
            case Phase::PressBelow:
                if (!e.input().pointerHeld) return inPhase < 120;
                // The press does reach the engine's input under the advert; what must not happen
                // is that the play button acts on it.
                heldSeen = true;
                mouse->button(false);
                next(Phase::ReleaseBelow);
                return true;
            case Phase::ReleaseBelow:
                // The button has to be up before the click on the close button, or that would not
                // count as a new press.
                if (e.input().pointerHeld) return inPhase < 120;
                next(Phase::WaitClose);
                return true;
            case Phase::WaitClose: {
                // The close button appears some time after the advert, hence the longer limit of
                // 300 frames.
                if (!ads->overlay().closeButton) return inPhase < 300;
                const ScreenRect b = LocalAds::closeButton(screen);
                mouse->moveTo({b.x + b.w / 2, b.y + b.h / 2});
                mouse->button(true);
                next(Phase::PressClose);
                return true;
            }
            case Phase::PressClose:
                if (ads->coversScreen()) return inPhase < 120;
                // Set once the advert has gone while the mouse button is still down, so it is the
                // press that closes it, not the release.
                closeSeenWhileCovered = true;
                mouse->button(false);
                next(Phase::ReleaseClose);
                return true;
            case Phase::ReleaseClose:
                if (e.input().pointerHeld) return inPhase < 120;
                next(Phase::Settle);
                return true;
            case Phase::Settle:
                // Long enough for a load the swallowed press would have started.
                if (inPhase < 90) return true;
                after = r.window()->readPixels();
                afterScene = drawnOffscreen(r);
                next(Phase::Done);
                return false;
            case Phase::Done:
                return false;
        }
        return false;
    };
    auto runner = open(std::move(o));
    ASSERT_TRUE(runner);
    ASSERT_TRUE(runner->window()) << runner->noDisplayReason();
    runner->run();
    // Checked first, because the pictures below are filled only if their phases were reached.
    ASSERT_EQ(phase, Phase::Done) << "stopped in phase " << int(phase);
    EXPECT_TRUE(heldSeen);
    EXPECT_TRUE(closeSeenWhileCovered);
    // Covered: the window is the advert, not the menu; closed: the menu again.
    EXPECT_GT(meanDifference(covered, coveredScene), 30) << "the interstitial was not drawn";
    EXPECT_LT(meanDifference(after, afterScene), 8) << "the advert stayed on screen";
    if (HasFailure()) keep(covered, "interstitial.png"), keep(after, "after.png");
    // Had the press gone through to the play button, another scene would be running by now.
    EXPECT_EQ(runner->engine().scene().info().name, "Menu") << "the press reached the menu";
    const bool closed = std::any_of(adLines.begin(), adLines.end(), [](const std::string& l) {
        return l.find("\"op\":\"close\"") != std::string::npos;
    });
    EXPECT_TRUE(closed);
#endif
}

}  // namespace
}  // namespace pimpo::test
