// The corner buttons and press feedback of the feeding, hide-and-seek, dressing-up and fishing
// games: the music switch beside home mutes each game, and the pulsing done button only darkens
// while held, so its pulse keeps the scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Raycast.h"
#include "tests/support/PressProbes.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

TEST(CharactersCorner, TheMusicSwitchBesideHomeMutesAndUnmutesEveryGame) {
    for (const char* scene : {"Feeding", "Lollipops", "HideAndSeek", "DressingUp", "Fishing"}) {
        SCOPED_TRACE(scene);
        const Vec2 home = centreIn(scene, "Canvas/Home"), music = centreIn(scene, "Canvas/Music");
        EXPECT_GT(music.x, home.x + 100);  // beside it, in the top-left corner of 1280 x 720
        EXPECT_LT(music.x, 320);
        EXPECT_NEAR(music.y, home.y, 1);
        json input = {{"scene", scene},
                      {"seconds", 2},
                      {"events",
                       {pointer(0.5, "pointerDown", music), pointer(0.6, "pointerUp", music),
                        pointer(1.3, "pointerDown", music), pointer(1.4, "pointerUp", music)}}};
        auto sim = simulate(input, repoContent());
        ASSERT_TRUE(sim);
        while (sim->clock() < 1.0 && sim->step()) {
        }
        EXPECT_FLOAT_EQ(sim->engine().audio().masterVolume(), 0);
        EXPECT_TRUE(sim->engine().scene().find("Canvas/Music/Off")->activeSelf());
        sim->run();
        EXPECT_FLOAT_EQ(sim->engine().audio().masterVolume(), 1);
        EXPECT_TRUE(sim->engine().scene().find("Canvas/Music/On")->activeSelf());
    }
}

TEST(CharactersCorner, TheHeldDoneButtonDarkensAndItsPulseGoesOnUntouched) {
    const Vec2 done = centreIn("DressingUp", "Canvas/Done");
    auto play = [&](bool press) {
        json probes = json::array();
        for (double t = 0.55; t < 1.6; t += 0.1)
            probes.push_back(probeAt(t, "Canvas/Done", "", "scale"));
        probes.push_back(probeAt(0.8, "Canvas/Done", "Image", "color"));
        probes.push_back(probeAt(1.6, "Canvas/Done", "Image", "color"));
        json events = json::array();
        // Held, then slid off before letting go: no click ends the game.
        if (press)
            events = {pointer(0.5, "pointerDown", done), pointer(1.0, "pointerMove", {640, 360}),
                      pointer(1.05, "pointerUp", {640, 360})};
        auto sim = simulate(
            {{"scene", "DressingUp"}, {"seconds", 1.7}, {"events", events}, {"probes", probes}},
            repoContent());
        return sim ? sim->run() : json{};
    };
    const json pressed = play(true), still = play(false);
    for (double t = 0.55; t < 1.6; t += 0.1) {
        SCOPED_TRACE(t);
        EXPECT_EQ(seen(pressed, "Canvas/Done", "scale", t), seen(still, "Canvas/Done", "scale", t));
    }
    EXPECT_NEAR(seen(pressed, "Canvas/Done", "color", 0.8)[0].get<float>(), 0.8f, 1e-3);
    EXPECT_NEAR(seen(pressed, "Canvas/Done", "color", 1.6)[0].get<float>(), 1, 1e-3);
}

}  // namespace
}  // namespace pimpo::test
