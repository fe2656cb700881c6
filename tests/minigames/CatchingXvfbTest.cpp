// The catching and cutting games in a real window on a virtual X display, each started from the
// menu's button and played with real X mouse input (XTest) to its end, and the games that can be
// lost played to their loss. A small driver moves the mouse a few pixels a frame towards where a
// child's hand would go, presses and lets go; what it aims at is read from the scene each frame.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/BoxTrigger.h"
#include "platform/ui/Image.h"
#include "tests/support/MenuPaging.h"
#include "tests/support/XvfbHarness.h"

namespace pimpo::test {
namespace {

// Pixels per canvas unit: on the wide 640 x 360 window the canvas's 1080 units fill the view's
// height (the window less the banner's strip).
float pixelsPerUnit(const Scene& scene) {
    // A view 324 pixels high gives 0.3, so an offset of 100 canvas units becomes 30 pixels.
    return float(scene.context().screen->viewHeight()) / 1080.0f;
}

// What the hand does this frame.
struct Hand {
    Vec2 target;
    bool down = false;
    float speed = 12;  // pixels a frame
};

using PlayFn = std::function<bool(Scene&, const InputState&, Hand&)>;

// The plan of one run: playFromMenu reads it, and play must be set before the call, since calling
// an empty std::function throws.
struct Game {
    std::string button;  // the game, whose button is in the menu's row
    std::string scene;
    float fixedStep = 1.0f / 30;
    bool toLoss = false;  // played until the scene starts over instead of back to the menu
    // Called every frame in the game scene with the hand's current state; returns false when the
    // hand has nothing more to do (it then rests, button up).
    PlayFn play;
    // Counted from the runner's first frame, menu included: 3600 frames at a step of 1/30, 1800 at
    // 1/15.
    double limitSeconds = 120;  // of game time
};

// Uses one name for both the menu button and the scene, so it fits only games whose button is
// called after their scene. The caller still has to fill in play.
Game game(const std::string& scene, float fixedStep = 1.0f / 30, bool toLoss = false) {
    Game g;
    g.button = scene;
    g.scene = scene;
    g.fixedStep = fixedStep;
    g.toLoss = toLoss;
    return g;
}

class CatchingXvfbTest : public XvfbFixture {
protected:
    // Plays `g` from the menu; the scenes it went through.
    std::vector<std::string> playFromMenu(const Game& g, WindowPixels* during = nullptr,
                                          const std::function<bool(Scene&)>& lookNow = {}) {
        // Filled by the load observer below in order of loading; the tests compare the whole list,
        // so an extra or a lost load shows up.
        std::vector<std::string> scenes;
#ifdef PIMPO_HAVE_XTEST
        DesktopOptions o = options(repoContent(), "Menu");
        o.fixedStep = g.fixedStep;
        // Each phase ends only when the engine reports what the phase was waiting for, because X
        // input arrives some time after it is sent.
        enum class Phase{Settle, Press, Release, Wait, Play, Done} phase = Phase::Settle;
        std::unique_ptr<XMouse> mouse;
        // Kept between frames, so a play function may rely on the down and speed it set earlier.
        Hand hand;
        // The button state last sent to X, as against hand.down, which is the state wanted.
        bool held = false;
        // The position last sent to the mouse, which may be ahead of the pointerPosition the game
        // has seen so far.
        Vec2 at{320, 180};
        long phaseFrame = 0;
        bool observed = false;
        // The locals are captured by reference, which holds because run() is called before this
        // function returns.
        o.onFrame = [&](DesktopRunner& r) {
            Scene& scene = r.engine().scene();
            const InputState& in = r.engine().input();
            // The menu is already loaded on the first frame, so the observer cannot report it and
            // its name is pushed by hand. The flag keeps the observer from being added twice.
            if (!observed) {
                scene.addLoadObserver([&](const Scene& s) { scenes.push_back(s.info().name); });
                scenes.push_back(scene.info().name);
                observed = true;
            }
            // Running out of time is not reported here: the list of scenes stays short and the
            // caller's comparison fails.
            if (double(r.frames()) * g.fixedStep > g.limitSeconds) return false;
            switch (phase) {
                case Phase::Settle: {
                    if (r.frames() < 10) return true;
                    if (!mouse)
                        mouse = std::make_unique<XMouse>(xvfb_->display(), r.window()->window());
                    // Inside a lambda that returns bool, gtest's ASSERT macros do not compile, so
                    // the failure is added and the run ended by hand.
                    if (!mouse->ok() || !scene.find(menuButtonPath(g.button))) {
                        ADD_FAILURE() << "no X connection or no menu button for " << g.button;
                        return false;
                    }
                    // The row pages on until it shows the button.
                    const auto centre = menuButtonCentre(scene, g.button);
                    if (!centre) return true;
                    at = *centre;
                    // The move has to be sent before the press, or the press would land wherever
                    // the pointer was.
                    mouse->moveTo(at);
                    mouse->button(true);
                    phase = Phase::Press;
                    return true;
                }
                case Phase::Press:
                    // Letting go before the engine has seen the press could put both in one frame
                    // and lose the click.
                    if (!in.pointerHeld) return true;
                    mouse->button(false);
                    phase = Phase::Release;
                    return true;
                case Phase::Release:
                    if (in.pointerHeld) return true;
                    phase = Phase::Wait;
                    return true;
                case Phase::Wait:
                    if (scene.info().name != g.scene) return true;
                    phase = Phase::Play;
                    phaseFrame = r.frames();
                    return true;
                case Phase::Play: {
                    // A loss is known by the third entry in the list: menu, game, game again. The
                    // current scene's name would not do, as it is the same before and after the
                    // restart.
                    const bool back = g.toLoss ? scenes.size() >= 3 : scene.info().name == "Menu";
                    if (back) {
                        phase = Phase::Done;
                        return false;
                    }
                    // Leaves the hand alone while another scene such as Loading is up, and for the
                    // first five frames of the game.
                    if (scene.info().name != g.scene || r.frames() < phaseFrame + 5) return true;
                    // The picture is taken once, on the first frame that lookNow accepts; after
                    // that the filled buffer stops lookNow from being called.
                    if (during && lookNow && during->empty() && lookNow(scene)) {
                        *during = r.window()->readPixels();
                    }
                    const bool busy = g.play(scene, in, hand);
                    // When play has nothing more to do the button is let go, but the mouse stays
                    // where it is.
                    if (!busy) hand.down = false;
                    // X handles events in order: a press lands where the last move went.
                    if (hand.down != held) {
                        // A change of the button takes the whole frame, with no move beside it, so
                        // a drag begins exactly at the point the hand had reached.
                        mouse->button(hand.down);
                        held = hand.down;
                        return true;
                    }
                    if (busy) {
                        const Vec2 to = hand.target - at;
                        const float d = to.length();
                        if (d > 0.01f) {
                            // A long way is cut to one step of speed pixels and the last step
                            // lands on the target itself. From (320, 180) to (320, 210) at speed
                            // 12 the y goes 192, 204, 210.
                            at = d <= hand.speed ? hand.target : at + to * (hand.speed / d);
                            mouse->moveTo(at);
                        }
                    }
                    return true;
                }
                case Phase::Done:
                    return false;
            }
            return false;
        };
        auto runner = open(std::move(o));
        if (!runner) return scenes;
        EXPECT_EQ(runner->run(), 0);
#else
        (void)g, (void)during, (void)lookNow;
#endif
        return scenes;
    }
};

// A missing element or one without a centre gives (0, 0), which callers cannot tell from a real
// corner position.
Vec2 centre(Scene& scene, const std::string& path) {
    Entity* e = scene.find(path);
    return e ? elementScreenCentre(*e).value_or(Vec2{}) : Vec2{};
}

// A margin of 10 pixels inside the 640 x 360 window, so that things half out of view are not
// chased.
bool onScreen(Vec2 p) {
    return p.x > 10 && p.x < 630 && p.y > 10 && p.y < 350;
}

TEST_F(CatchingXvfbTest, ToothBrushingRubbingEverySpotAwayEndsInTheMenu) {
    std::vector<Vec2> path;
    size_t next = 0;
    Game g = game("ToothBrushing");
    g.play = [&](Scene& scene, const InputState& in, Hand& hand) {
        // Built once on the first call, while the brush and the spots are still at their starting
        // places.
        if (path.empty()) {
            // The brush rubs with its trigger, which sits off its centre. With an offset of (30,
            // 90) units at 0.3 pixels each, head is (9, 27), and a spot at (300, 200) needs the
            // brush at (291, 173).
            const Vec2 head =
                scene.find("Canvas/Brush")->get<BoxTrigger>()->offset * pixelsPerUnit(scene);
            path.push_back(centre(scene, "Canvas/Brush"));
            // Five spots with eight passes of two points each, plus the brush itself, make 81
            // points.
            for (int i = 0; i < 5; ++i) {
                const Vec2 spot = centre(scene, "Canvas/Spot" + std::to_string(i)) - head;
                for (int pass = 0; pass < 8; ++pass)
                    path.insert(path.end(), {spot, spot + Vec2{60, 0}});
            }
        }
        if (next >= path.size()) return false;
        hand.target = path[next];
        // Pressed only once the game sees the pointer on the brush, then held for the rest of the
        // path.
        hand.down = next > 0 || (in.pointerPosition - path[0]).length() < 1.5f;
        hand.speed = 8;
        // Moves on only when the game has seen the pointer at this point, so no stroke is cut
        // short by late input. The 1.5 pixels allow for the pointer resting on whole pixels.
        if ((in.pointerPosition - path[next]).length() < 1.5f) ++next;
        return true;
    };
    WindowPixels shown;
    const auto scenes = playFromMenu(g);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "ToothBrushing", "Loading", "Menu"}));
    EXPECT_GT(next, 5 * 6u) << "the game ended before every spot was rubbed";
}

// The nearest germ on screen, or nothing.
std::optional<Vec2> nearestGerm(Scene& scene, Vec2 from) {
    std::optional<Vec2> best;
    float bestDistance = std::numeric_limits<float>::max();
    Entity* germs = scene.find("Canvas/Germs");
    if (!germs) return best;
    for (Entity* g : germs->children()) {
        const Image* img = g->get<Image>();
        // A germ can still be among the children with its picture switched off; it is no target
        // then.
        if (!img || !img->enabled()) continue;
        const auto p = elementScreenCentre(*g);
        if (!p || !onScreen(*p)) continue;
        const float d = (*p - from).length();
        if (d < bestDistance) bestDistance = d, best = *p;
    }
    return best;
}

TEST_F(CatchingXvfbTest, GermCatchingChasingTheGermsFillsTheBarAndEndsInTheMenu) {
    Game g = game("GermCatching");
    g.play = [&](Scene& scene, const InputState& in, Hand& hand) {
        if (scene.find("Canvas/Bar/Fill")->get<Image>()->fillAmount >= 1) return false;
        // With no germ in view the hand drifts to the middle of the window, from where the next
        // one is closest on average.
        hand.target = nearestGerm(scene, in.pointerPosition).value_or(Vec2{320, 180});
        hand.down = true;
        hand.speed = 10;
        return true;
    };
    WindowPixels caught;
    float barSeen = 0;
    const auto scenes = playFromMenu(g, &caught, [&](Scene& scene) {
        barSeen = scene.find("Canvas/Bar/Fill")->get<Image>()->fillAmount;
        return barSeen >= 0.5f;
    });
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "GermCatching", "Loading", "Menu"}));
    EXPECT_FALSE(caught.empty()) << "the bar never reached half";
}

TEST_F(CatchingXvfbTest, GermCatchingWithoutCatchesRunsOutOfTimeAndStartsOver) {
    // The doubled step passes the same game time in half the frames, which suits a run that only
    // waits.
    Game g = game("GermCatching", 1.0f / 15, true);
    g.play = [](Scene&, const InputState&, Hand&) { return false; };
    const auto scenes = playFromMenu(g);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "GermCatching", "GermCatching"}));
}

TEST_F(CatchingXvfbTest, CollectingFruitSlidingTheBasketUnderTheRightFruitEndsInTheMenu) {
    Game g = game("CollectingFruit");
    Vec2 start;
    long frame = 0;
    g.play = [&](Scene& scene, const InputState& in, Hand& hand) {
        // The y of 0 stands for not yet read, so the basket's place is taken once, before it is
        // dragged.
        if (start.y == 0) start = centre(scene, "Canvas/Basket");
        ++frame;
        if (!hand.down) {
            hand.target = start;
            hand.down = (in.pointerPosition - start).length() < 1.5f;
            return true;
        }
        // With no right fruit in the air the basket sways 60 pixels to either side, one full swing
        // in about 63 frames.
        float x = start.x + 60 * std::sin(float(frame) * 0.1f), lowest = 1e9f;
        for (Entity* e : scene.find("Canvas")->children()) {
            if (e->name() != "Fruit" || e->tag() != "good") continue;
            const auto p = elementScreenCentre(*e);
            // The lowest fruit lands first, so it is the one to follow; below 70 pixels it is
            // given up for the next.
            if (p && p->y > 70 && p->y < lowest) lowest = p->y, x = p->x;
        }
        // The height stays that of the grab, so the hand only slides sideways.
        hand.target = {x, start.y};
        hand.speed = 9;
        return true;
    };
    const auto scenes = playFromMenu(g);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "CollectingFruit", "Loading", "Menu"}));
}

TEST_F(CatchingXvfbTest, FruitSlicingSwipesThroughTheFruitFillTheBasketAndEndInTheMenu) {
    Game g = game("FruitSlicing");
    // Thrown fruit flies straight up and down: the hand sweeps down the column of one fruit, from
    // the top of the screen to the bottom, and so crosses it wherever it is on its way.
    enum { Pick, Aim, Cut } stage = Pick;
    float column = 0;
    g.play = [&](Scene& scene, const InputState& in, Hand& hand) {
        switch (stage) {
            case Pick:
                hand.down = false;
                // The search does not stop at the first match: the last fruit that passes sets the
                // column.
                for (Entity* e : scene.findAllWithTag("fruit")) {
                    bool bombNear = false;  // a child keeps the blade away from bombs
                    for (Entity* b : scene.findAllWithTag("bomb")) {
                        const auto q = elementScreenCentre(*b), f = elementScreenCentre(*e);
                        // Only the sideways distance counts, because the stroke runs down the
                        // whole column and would meet a bomb at any height.
                        bombNear = bombNear || (b->activeInHierarchy() && q && f &&
                                                std::fabs(q->x - f->x) < 70);
                    }
                    if (bombNear) continue;
                    const auto q = elementScreenCentre(*e);
                    if (e->activeInHierarchy() && !e->removalPending() && q && onScreen(*q) &&
                        q->y > 60) {
                        // onScreen lets x run from 10 to 630; a fruit at 14 is cut at 20.
                        column = std::clamp(q->x, 20.0f, 620.0f);
                        stage = Aim;
                    }
                }
                return true;
            case Aim:
                hand.target = {column, 345};
                hand.speed = 40;
                // The button is up on the way to the top, so nothing is cut before the stroke
                // starts.
                if ((in.pointerPosition - hand.target).length() < 1.5f) stage = Cut;
                return true;
            case Cut:
                // The driver sends this press before any move, so the blade starts at the top; the
                // 330 pixels down then take 11 frames at 30 each.
                hand.down = true;
                hand.target = {column, 15};
                hand.speed = 30;
                if ((in.pointerPosition - hand.target).length() < 1.5f) stage = Pick;
                return true;
        }
        return true;
    };
    WindowPixels cut;
    const auto scenes = playFromMenu(g, &cut, [](Scene& scene) {
        for (Entity* e : scene.findAllWithTag("piece")) {
            const auto p = elementScreenCentre(*e);
            // Asks for a piece well above the bottom, so the picture shows it still in the air.
            if (p && onScreen(*p) && p->y > 120) return true;
        }
        return false;
    });
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "FruitSlicing", "Loading", "Menu"}));
    EXPECT_FALSE(cut.empty()) << "no piece of fruit was seen falling";
    if (HasFailure() && !cut.empty()) keep(cut, "slicing.png");
}

TEST_F(CatchingXvfbTest, FruitSlicingWithoutSwipesRunsOutOfTimeAndStartsOver) {
    Game g = game("FruitSlicing", 1.0f / 15, true);
    g.play = [](Scene&, const InputState&, Hand&) { return false; };
    const auto scenes = playFromMenu(g);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "FruitSlicing", "FruitSlicing"}));
}

// Holding the finger low on the scene, just above the banner, and steering for `aim`.
std::function<bool(Scene&, const InputState&, Hand&)> steer(
    std::function<float(Scene&, float)> aim) {
    // aim is copied into the returned function, which lives on after steer has returned.
    return [aim](Scene& scene, const InputState& in, Hand& hand) {
        Entity* car = scene.find("Canvas/Car");
        if (!car) return false;
        const float carX = elementScreenCentre(*car).value_or(Vec2{320, 0}).x;
        hand.target = {aim(scene, carX), float(scene.context().screen->keptBottom) + 40};
        // Once pressed the finger stays down, even when the target jumps away to another reward.
        hand.down = hand.down || (in.pointerPosition - hand.target).length() < 1.5f;
        hand.speed = 8;
        return true;
    };
}

TEST_F(CatchingXvfbTest, CarRunnerSteeringForTheRewardsWinsAndEndsInTheMenu) {
    Game g = game("CarRunner");
    g.play = steer([](Scene& scene, float carX) {
        // With no reward ahead the aim is the car's own x, which keeps it in its place.
        float best = carX, nearest = 1e9f;
        for (Entity* r : scene.findAllWithTag("reward")) {
            // A reward already taken can still be found by its tag until it is removed, and would
            // hold the car back from the next one.
            if (!r->activeInHierarchy() || r->removalPending()) continue;
            const auto p = elementScreenCentre(*r);
            if (p && p->y > 70 && p->y < nearest) nearest = p->y, best = p->x;
        }
        return best;
    });
    const auto scenes = playFromMenu(g);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "CarRunner", "Loading", "Menu"}));
}

TEST_F(CatchingXvfbTest, CarRunnerKeepingBetweenTheLanesRunsOutOfTimeAndStartsOver) {
    Game g = game("CarRunner", 1.0f / 15, true);
    // A fixed x whatever the car does: at 0.3 pixels per unit it is 320 - 30 = 290.
    g.play = steer([](Scene& scene, float) { return 320 - 100 * pixelsPerUnit(scene); });
    const auto scenes = playFromMenu(g);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "CarRunner", "CarRunner"}));
}

}  // namespace
}  // namespace pimpo::test
