// The menu in a real window on a virtual X display: the language panel opened with the real X
// mouse, Italian chosen in it, and the menu seen to change.
#include "app/SettingsKeys.h"
#include "platform/io/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/XvfbHarness.h"

namespace pimpo::test {
namespace {

// Plays one scripted visit to the menu from inside the runner's frame callback. Each frame the
// callback looks at the phase, the engine's input state and the language panel, then either waits
// or acts and steps to the next phase. Mouse actions go out through X and are confirmed through
// the engine's input before the next one is sent. Pixels and texts gathered on the way are kept in
// the test's locals and compared after the run ends.
class MenuXvfbTest : public XvfbFixture {};

TEST_F(MenuXvfbTest, TheLanguagePanelOpensUnderTheMouseAndItalianChangesTheMenu) {
#ifdef PIMPO_HAVE_XTEST
    // An English desktop: the menu's first opening chooses English, so Italian is a change.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "en_GB.UTF-8");
    DesktopOptions o = options(repoContent(), "Menu");
    // Each phase moves on when what it waits for is seen: X input reaches SDL asynchronously.
    enum class Phase {
        Settle,
        OpenPress,
        OpenRelease,
        Opening,
        ItalianPress,
        ItalianRelease,
        Closing,
        Done
    } phase = Phase::Settle;
    std::unique_ptr<XMouse> mouse;
    // Frame at which the current phase began; Opening and Closing count their waits from it.
    long phaseFrame = 0;
    WindowPixels before, opened, after, afterDrawn;
    Vec2 langButton, italian, greeting;
    std::string greetingAfter, iconAfter;

    o.onFrame = [&](DesktopRunner& r) {
        Scene& scene = r.engine().scene();
        const InputState& in = r.engine().input();
        // Phase and start frame change together, so a timed wait can't count from an earlier
        // phase.
        auto next = [&](Phase p) {
            phase = p;
            phaseFrame = r.frames();
        };
        Entity* window = scene.find("Canvas/LangPanel/Window");
        const bool panelShown = window && window->activeSelf();
        // 1200 frames, 20 s at 60 a second, bound the whole visit, so an event that never arrives
        // fails the test instead of hanging it.
        if (r.frames() > 60 * 20) {
            ADD_FAILURE() << "stuck in phase " << int(phase);
            return false;
        }
        switch (phase) {
            case Phase::Settle: {
                if (r.frames() < 60) return true;  // the opening cover has faded
                mouse = std::make_unique<XMouse>(xvfb_->display(), r.window()->window());
                if (!mouse->ok()) {
                    ADD_FAILURE() << "no X connection to the window";
                    return false;
                }
                Entity* button = scene.find("Canvas/Language");
                Entity* label = scene.find("Canvas/Bubble/Greeting");
                if (!button || !label) {
                    ADD_FAILURE() << "the menu has no Canvas/Language or greeting";
                    return false;
                }
                langButton = *elementScreenCentre(*button);
                greeting = *elementScreenCentre(*label);
                // Read before the mouse moves or presses, so the picture holds neither a held
                // button nor the panel.
                before = r.window()->readPixels();
                mouse->moveTo(langButton);
                mouse->button(true);
                next(Phase::OpenPress);
                return true;
            }
            case Phase::OpenPress:
                // The release waits until the engine has seen the press; sent at once, both could
                // arrive before a frame that shows the pointer held.
                if (!in.pointerHeld) return true;
                mouse->button(false);
                next(Phase::OpenRelease);
                return true;
            case Phase::OpenRelease:
                // Both are needed: the release has been seen and its click has shown the panel.
                if (in.pointerHeld || !panelShown) return true;
                next(Phase::Opening);
                return true;
            case Phase::Opening: {
                if (r.frames() < phaseFrame + 30) return true;  // the opening clip has played
                opened = r.window()->readPixels();
                Entity* ita = scene.find("Canvas/LangPanel/Window/Board/ITA");
                if (!ita) {
                    ADD_FAILURE() << "the panel has no Italian button";
                    return false;
                }
                italian = *elementScreenCentre(*ita);
                mouse->moveTo(italian);
                mouse->button(true);
                next(Phase::ItalianPress);
                return true;
            }
            case Phase::ItalianPress:
                if (!in.pointerHeld) return true;
                mouse->button(false);
                next(Phase::ItalianRelease);
                return true;
            case Phase::ItalianRelease:
                // Choosing a language also closes the panel, so its window going inactive confirms
                // the click.
                if (in.pointerHeld || panelShown) return true;
                next(Phase::Closing);
                return true;
            case Phase::Closing: {
                if (r.frames() < phaseFrame + 10) return true;
                after = r.window()->readPixels();
                // Taken in the same frame as the window's pixels, so the two pictures can be
                // compared directly.
                afterDrawn = drawnOffscreen(r);
                greetingAfter = scene.find("Canvas/Bubble/Greeting")->get<Text>()->text;
                iconAfter = scene.find("Canvas/Language")->get<Image>()->sprite;
                // Done is set only here; a timeout or a failed lookup also ends the run but leaves
                // another phase behind.
                next(Phase::Done);
                return false;
            }
            case Phase::Done:
                return false;
        }
        return false;
    };

    // The callback holds references to the locals above, which outlive the runner because it is
    // declared after them.
    auto runner = open(std::move(o));
    ASSERT_TRUE(runner);
    ASSERT_NE(runner->window(), nullptr);
    EXPECT_EQ(runner->run(), 0);
    // Stops here unless every picture and text was collected, as the comparisons below need them
    // all.
    ASSERT_EQ(phase, Phase::Done);

    // The panel covered the middle of the menu while it was open.
    EXPECT_GT(regionDifference(opened, before, italian, {40, 40}), 20) << "no panel drawn";
    // Italian is stored, the greeting and the language button follow.
    EXPECT_EQ(runner->engine().settings().readInt(keys::IT), 1);
    EXPECT_EQ(runner->engine().settings().readInt(keys::EN), 0);
    EXPECT_EQ(greetingAfter, "Ciao!");
    EXPECT_EQ(iconAfter, "sprites/menu/flag_it.png");
    EXPECT_GT(regionDifference(after, before, langButton, {30, 20}), 20)
        << "the flag did not change";
    EXPECT_GT(regionDifference(after, before, greeting, {40, 15}), 5)
        << "the greeting did not change";
    EXPECT_LT(meanDifference(after, afterDrawn), 4);
    // The comma operator makes the three calls one statement under the if. A failed ASSERT has
    // already returned, so pictures are kept for failed EXPECTs.
    if (HasFailure())
        keep(before, "menu-before.png"), keep(opened, "menu-panel.png"),
            keep(after, "menu-italian.png");
#endif
}

}  // namespace
}  // namespace pimpo::test
