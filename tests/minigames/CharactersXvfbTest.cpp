// The character games in a real window on a virtual X display, each started from the menu and
// played to its end with real X mouse input (XTest): treats dragged onto the kittens, peeking
// kittens tapped, clothes chosen, fish hooked. Each game must come back to the menu, and the
// window must show what the Renderer draws of the scene.
#include <deque>
#include <functional>

#include "tests/minigames/FishingPlay.h"
#include "tests/support/MenuPaging.h"
#include "tests/support/XvfbHarness.h"

namespace pimpo::test {
namespace {

#ifdef PIMPO_HAVE_XTEST

// A child at the mouse: a queue of gestures, each a step function called once a frame until it
// reports being done. X input reaches SDL asynchronously, so presses and releases wait until the
// game has seen them.
class Player {
public:
    using Step = std::function<bool(DesktopRunner&)>;  // true: done

    void then(Step s) { steps_.push_back(std::move(s)); }

    void waitScene(const std::string& name, int settleFrames = 20) {
        then([name, settleFrames, seen = long(-1)](DesktopRunner& r) mutable {
            if (r.engine().scene().info().name != name) return false;
            if (seen < 0) seen = r.frames();
            return r.frames() >= seen + settleFrames;
        });
    }
    void waitFrames(int n) {
        then([n, start = long(-1)](DesktopRunner& r) mutable {
            if (start < 0) start = r.frames();
            return r.frames() >= start + n;
        });
    }
    // A tap at a point found when the tap begins (none yet: wait).
    void tap(std::function<std::optional<Vec2>(Scene&)> where) {
        then([this, where, stage = 0](DesktopRunner& r) mutable {
            const InputState& in = r.engine().input();
            switch (stage) {
                case 0:
                    if (auto p = where(r.engine().scene())) {
                        mouse_->moveTo(*p);
                        mouse_->button(true);
                        stage = 1;
                    }
                    return false;
                case 1:
                    if (!in.pointerHeld) return false;
                    mouse_->button(false);
                    stage = 2;
                    return false;
                default:
                    return !in.pointerHeld;
            }
        });
    }
    void tap(const std::string& path) {
        tap([path](Scene& s) { return centreOf(s, path); });
    }
    // A drag from one element to another in 30 frames.
    void drag(const std::string& from, const std::string& to) {
        then([this, from, to, stage = 0, step = 0, a = Vec2{},
              b = Vec2{}](DesktopRunner& r) mutable {
            const InputState& in = r.engine().input();
            constexpr int kSteps = 30;
            switch (stage) {
                case 0: {
                    auto p = centreOf(r.engine().scene(), from);
                    auto q = centreOf(r.engine().scene(), to);
                    if (!p || !q) return false;
                    a = *p, b = *q;
                    mouse_->moveTo(a);
                    mouse_->button(true);
                    stage = 1;
                    return false;
                }
                case 1:
                    if (!in.pointerHeld) return false;
                    if (step < kSteps) {
                        mouse_->moveTo(a + (b - a) * (float(++step) / kSteps));
                        return false;
                    }
                    if ((in.pointerPosition - b).length() > 1.5f) return false;
                    mouse_->button(false);
                    stage = 2;
                    return false;
                default:
                    return !in.pointerHeld;
            }
        });
    }

    // Runs a frame of the script; false once it is over (or the time is up).
    bool frame(DesktopRunner& r, const std::string& display) {
        if (!mouse_) {
            if (r.frames() < 10) return true;
            mouse_ = std::make_unique<XMouse>(display, r.window()->window());
            if (!mouse_->ok()) {
                ADD_FAILURE() << "no X connection to the window";
                return false;
            }
        }
        while (!steps_.empty() && steps_.front()(r)) steps_.pop_front();
        return !steps_.empty() && r.frames() < 60 * 120;
    }
    bool finished() const { return steps_.empty(); }
    XMouse& mouse() { return *mouse_; }

    static std::optional<Vec2> centreOf(Scene& s, const std::string& path) {
        const Entity* e = s.find(path);
        if (e == nullptr || !e->activeInHierarchy()) return std::nullopt;
        return elementScreenCentre(*e);
    }

private:
    std::unique_ptr<XMouse> mouse_;
    std::deque<Step> steps_;
};

class CharactersXvfbTest : public XvfbFixture {
protected:
    // Plays from the menu: taps the game's button, runs `play`, and waits for the menu again.
    // Checks the window against an offscreen drawing of the scene `lookAfter` frames into the game.
    void playFromMenu(const std::string& game, const std::function<void(Player&)>& play,
                      int lookAfter = 90) {
        Player p;
        p.waitScene("Menu");
        p.tap([game](Scene& s) { return menuButtonCentre(s, game); });
        p.waitScene(game, 30);
        WindowPixels shown, drawn;
        p.waitFrames(lookAfter);
        p.then([&](DesktopRunner& r) {
            shown = r.window()->readPixels();
            drawn = drawnOffscreen(r);
            return true;
        });
        play(p);
        p.waitScene("Menu", 1);
        DesktopOptions o = options(repoContent(), "Menu");
        o.onFrame = [&](DesktopRunner& r) { return p.frame(r, xvfb_->display()); };
        auto runner = open(std::move(o));
        ASSERT_TRUE(runner);
        EXPECT_EQ(runner->run(), 0);
        EXPECT_TRUE(p.finished()) << game << " did not come back to the menu";
        ASSERT_FALSE(shown.empty());
        EXPECT_LT(meanDifference(shown, drawn), 4) << "the window does not show the scene";
        if (HasFailure()) keep(shown, game + ".png");
    }
};

TEST_F(CharactersXvfbTest, FeedingBothKittens) {
    const std::string P = "Canvas/Play/";
    playFromMenu("Feeding", [&](Player& p) {
        p.drag(P + "Fish", P + "OrangeKitten");
        p.waitFrames(30);
        p.drag(P + "Cookie", P + "GreyKitten");
    });
}

TEST_F(CharactersXvfbTest, LollipopsForTheKitten) {
    const std::string P = "Canvas/Play/";
    playFromMenu("Lollipops", [&](Player& p) {
        for (const char* l : {"Lollipop1", "Lollipop2", "Lollipop3"}) {
            p.drag(P + l, P + "LolliKitten");
            p.waitFrames(20);
        }
    });
}

TEST_F(CharactersXvfbTest, HideAndSeekTappingPeekingKittens) {
    // A kitten that has risen out of its hiding place, or none.
    auto peeking = [](Scene& s) -> std::optional<Vec2> {
        for (const char* spot : {"Spot1", "Spot2", "Spot3"}) {
            const Entity* place = s.find(std::string("Canvas/Garden/") + spot);
            if (place == nullptr) continue;
            for (const Entity* k : place->children()) {
                const Entity* picture = k->child(0);
                const auto* rect = picture ? picture->get<UiRect>() : nullptr;
                if (rect && rect->anchoredPosition().y > -200) return elementScreenCentre(*k);
            }
        }
        return std::nullopt;
    };
    playFromMenu("HideAndSeek", [&](Player& p) {
        for (int i = 0; i < 3; ++i) {
            p.tap(peeking);
            p.waitFrames(80);  // its fade, and every kitten of its name gone
        }
    });
}

TEST_F(CharactersXvfbTest, DressingUpAndDone) {
    const std::string T = "Canvas/Trays/";
    playFromMenu("DressingUp", [&](Player& p) {
        for (const std::string& e : {std::string("Canvas/Tabs/Top"), T + "Top/Content/top_green",
                                     std::string("Canvas/Tabs/Hat"), T + "Hat/Content/cap_hero",
                                     std::string("Canvas/Done")}) {
            p.tap(e);
            p.waitFrames(10);
        }
    });
}

TEST_F(CharactersXvfbTest, FishingFiveFish) {
    // Look at the water twice 6 frames apart, tap ahead of a fish, wait for the hook to be back
    // (a catch takes about 1.6 s, a cast 1.5 s); over when the game has left for the menu.
    playFromMenu(
        "Fishing",
        [&](Player& p) {
            p.then([&p, stage = 0, wait = 0L,
                    before = std::vector<Swimmer>()](DesktopRunner& r) mutable {
                Scene& s = r.engine().scene();
                if (s.info().name != "Fishing") return true;
                const InputState& in = r.engine().input();
                switch (stage) {
                    case 0:  // first look
                        before = swimmers(s);
                        wait = r.frames() + 6;
                        stage = 1;
                        return false;
                    case 1: {  // second look, and the tap
                        if (r.frames() < wait) return false;
                        const auto aim = aimAhead(before, swimmers(s), 6.0 / 60);
                        if (!aim) {
                            stage = 0;
                            return false;
                        }
                        p.mouse().moveTo(
                            s.findWithTag("MainCamera")->get<Camera>()->worldToScreen(*aim));
                        p.mouse().button(true);
                        stage = 2;
                        return false;
                    }
                    case 2:
                        if (!in.pointerHeld) return false;
                        p.mouse().button(false);
                        stage = 3;
                        return false;
                    case 3:
                        if (in.pointerHeld) return false;
                        wait = r.frames() + 110;
                        stage = 4;
                        return false;
                    default:
                        if (r.frames() >= wait) stage = 0;
                        return false;
                }
            });
        },
        60);
}

#else

TEST_F(CharactersXvfbTest, NeedsXTest) {}

#endif

}  // namespace
}  // namespace pimpo::test
