// Escape in the desktop runner: a pause panel of three pictures over the frozen game. Continue
// plays on from where the game stood, home goes to the menu through the loading screen, quit or a
// second Escape ends the run. Played offscreen with SDL events as a window would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/DesktopRunner.h"
#include "game/PausePanel.h"
#include "platform/render/OffscreenTarget.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

constexpr int kW = 960, kH = 540;

void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void escape() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    push(e);
}

void mouse(Uint32 type, const SDL_FRect& at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = int(at.x + at.w / 2);
    e.button.y = int(at.y + at.h / 2);
    push(e);
}

enum Picture { kHome, kContinue, kQuit };

const SDL_FRect& picture(Picture p) {
    static const PausePanel::Layout layout = PausePanel::layout(kW, kH);
    return layout.pictures[p];
}

// The runner offscreen on the shipped content, starting in the tidy-up game, with a script of
// what to do at which drawn frame.
class PausePanelTest : public ::testing::Test {
protected:
    PausePanelTest() {
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    ~PausePanelTest() override {
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
            unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

    // Plays until `script` returns false or 400 frames; `script` runs after each drawn frame.
    long play(const std::function<bool(DesktopRunner&)>& script) {
        DesktopOptions o;
        o.contentRoot = repoContent();
        o.scene = "TidyUp";
        o.width = kW;
        o.height = kH;
        o.fixedStep = 0.05f;
        o.settingsFile = settings.root() / "settings.db";
        o.echoLog = false;
        o.onFrame = [&](DesktopRunner& r) {
            scenes.push_back(r.engine().scene().info().name);
            times.push_back(r.engine().scene().time().time);
            return r.frames() < 400 && script(r);
        };
        auto made = DesktopRunner::create(std::move(o));
        if (auto* err = std::get_if<std::string>(&made)) {
            ADD_FAILURE() << *err;
            return -1;
        }
        runner = std::move(std::get<std::unique_ptr<DesktopRunner>>(made));
        runner->run();
        return runner->frames();
    }

    TempContent settings;
    std::unique_ptr<DesktopRunner> runner;
    std::vector<std::string> scenes;  // after each drawn frame
    std::vector<double> times;        // the scene's game time after each drawn frame

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(PausePanelTest, EscapeFreezesTheGameUnderThePanelAndContinuePlaysOn) {
    bool openSeen = false;
    Rgba onContinue{}, corner{}, cornerBefore{};
    play([&](DesktopRunner& r) {
        const long f = r.frames();
        if (f == 4) cornerBefore = r.offscreen()->pixel(5, kH - 5);
        if (f == 5) escape();
        if (f == 10) {
            openSeen = r.pausePanel().isOpen();
            const SDL_FRect& c = picture(kContinue);
            onContinue = r.offscreen()->pixel(int(c.x + c.w / 2), int(c.y + c.h * 0.8f));
            corner = r.offscreen()->pixel(5, kH - 5);
            mouse(SDL_MOUSEBUTTONDOWN, picture(kContinue));
            mouse(SDL_MOUSEBUTTONUP, picture(kContinue));
        }
        return f < 20;
    });
    EXPECT_TRUE(openSeen);
    EXPECT_FALSE(runner->pausePanel().isOpen());
    // The continue picture is drawn (green), the game behind it dimmed.
    EXPECT_GT(onContinue.g, onContinue.r + 40);
    EXPECT_LT(int(corner.r) + corner.g + corner.b,
              (int(cornerBefore.r) + cornerBefore.g + cornerBefore.b) * 3 / 4);
    // No game time passes while the panel is open; afterwards it runs again.
    ASSERT_GE(times.size(), 20u);
    EXPECT_DOUBLE_EQ(times[6], times[9]);
    EXPECT_GT(times[14], times[9]);
    EXPECT_NEAR(times[14] - times[13], 0.05, 1e-6);
    EXPECT_EQ(scenes.back(), "TidyUp");
}

TEST_F(PausePanelTest, ASecondEscapeOrTheQuitPictureEndsTheRun) {
    const struct {
        const char* name;
        std::function<void()> second;
        long frames;  // the run ends at the next frame's events
    } cases[] = {
        {"second Escape", [] { escape(); }, 6},
        // The press is one frame, the release the next.
        {"quit picture",
         [] {
             mouse(SDL_MOUSEBUTTONDOWN, picture(kQuit));
             mouse(SDL_MOUSEBUTTONUP, picture(kQuit));
         },
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scenes.clear();
        const long frames = play([&](DesktopRunner& r) {
            if (r.frames() == 3) escape();
            if (r.frames() == 6) c.second();
            return true;
        });
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(PausePanelTest, HomeGoesToTheMenuThroughTheLoadingScreen) {
    play([&](DesktopRunner& r) {
        const long f = r.frames();
        if (f == 3) escape();
        if (f == 6) {
            mouse(SDL_MOUSEBUTTONDOWN, picture(kHome));
            mouse(SDL_MOUSEBUTTONUP, picture(kHome));
        }
        return r.engine().scene().info().name != "Menu";
    });
    EXPECT_FALSE(runner->pausePanel().isOpen());
    EXPECT_EQ(runner->engine().settings().readString("load"), "Menu");
    std::vector<std::string> seen;
    for (const std::string& s : scenes)
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<std::string>{"TidyUp", "Loading", "Menu"}));
}

// A press that slides off its picture chooses nothing, as with a button.
TEST(PausePanel, OnlyAClickOnOnePictureChoosesIt) {
    PausePanel panel;
    const PausePanel::Layout l = PausePanel::layout(kW, kH);
    auto at = [&](Picture p) {
        const SDL_FRect& r = l.pictures[p];
        return Vec2{r.x + r.w / 2, float(kH) - (r.y + r.h / 2)};  // screen pixels, y up
    };
    auto frame = [&](Vec2 p, bool pressed, bool released) {
        InputState in;
        in.pointerPosition = p;
        in.pointerPressed = pressed;
        in.pointerReleased = released;
        return panel.pointer(in, kW, kH);
    };
    EXPECT_EQ(frame(at(kHome), true, true), PausePanel::Choice::None);  // closed
    panel.open();
    EXPECT_EQ(frame(at(kHome), true, false), PausePanel::Choice::None);
    EXPECT_EQ(frame(at(kQuit), false, true), PausePanel::Choice::None);  // slid off
    EXPECT_EQ(frame(at(kQuit), true, false), PausePanel::Choice::None);
    EXPECT_EQ(frame(at(kQuit), false, true), PausePanel::Choice::Quit);
    EXPECT_EQ(frame(at(kContinue), true, true), PausePanel::Choice::Continue);
    EXPECT_EQ(frame(at(kHome), true, true), PausePanel::Choice::Home);
    EXPECT_EQ(frame({2, 2}, true, true), PausePanel::Choice::None);  // beside the pictures
    // The pictures are big enough for a child's finger: at least 160 of 1080 units.
    EXPECT_GE(l.pictures[kHome].h, 160.0f * kH / 1080);
}

}  // namespace
}  // namespace pimpo::test
