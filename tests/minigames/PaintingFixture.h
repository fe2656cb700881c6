#pragma once
// Tests of the painting and drawing games: a simulator over the repository's content (or a small
// content folder written by the test), stepped frame by frame, with the scene at hand so a test
// can call a Script's operations the way its scene bindings do and look at the result.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/Simulator.h"
#include "platform/core/Scene.h"
#include "platform/ui/Raycast.h"
#include "tests/support/MenuPaging.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {

class PaintingTest : public ::testing::Test {
protected:
    // Starts `sceneName` of `content` (the repository's by default) with `input` merged in.
    void open(const std::string& sceneName, nlohmann::json input = nlohmann::json::object(),
              const std::filesystem::path& content = repoContent()) {
        input["scene"] = sceneName;
        if (!input.contains("seconds") && !input.contains("frames")) input["seconds"] = 120;
        sim = simulate(input, content);
        ASSERT_TRUE(sim);
        sim->step();  // the scene's first frame
    }
    // Starts the menu with `input`, whose events from 0.5 s on are the game's: at 0.5 s the child
    // opens `game` from the menu's row (paging it first when it must). The paging's time is
    // hidden from the test: `until` and `unshifted` speak of the times the test wrote.
    void openFromMenu(const std::string& game, nlohmann::json input) {
        shift_ = openGameFromMenu(input, game, 0.5);
        open("Menu", std::move(input));
    }
    // The trace with the times from the game's opening on moved back by the paging's time.
    nlohmann::json unshifted(nlohmann::json trace) const {
        if (shift_ == 0) return trace;
        for (auto& e : trace["events"]) {
            if (!e.contains("time")) continue;
            const double t = e["time"].get<double>();
            if (t >= 0.5 + shift_ - 1e-9) e["time"] = t - shift_;
        }
        return trace;
    }
    Scene& scene() { return sim->engine().scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) sim->step();
    }
    Entity* find(const std::string& path) {
        Entity* e = scene().find(path);
        EXPECT_NE(e, nullptr) << "no entity " << path;
        return e;
    }
    template <class T>
    T* get(const std::string& path) {
        Entity* e = find(path);
        T* t = e ? e->get<T>() : nullptr;
        EXPECT_NE(t, nullptr) << path << " lacks the component";
        return t;
    }
    // Where a child would touch `path` on screen (pixels, origin bottom-left).
    Vec2 screenOf(const std::string& path) {
        Entity* e = find(path);
        std::optional<Vec2> p = e ? elementScreenCentre(*e) : std::nullopt;
        EXPECT_TRUE(p) << path << " is not on screen";
        return p.value_or(Vec2{});
    }

    // Runs frames until simulator time `t` (seconds).
    void until(double t) {
        if (t >= 0.5) t += shift_;
        while (sim->clock() + 1e-9 < t && sim->step()) {
        }
    }

    std::unique_ptr<Simulator> sim;
    double shift_ = 0;  // seconds the menu's paging added before the game opened
};

// A simulator input that taps `at` (pixels) at time `t`.
inline void tapAt(nlohmann::json& events, double t, Vec2 at) {
    events.push_back({{"at", t}, {"do", "pointerDown"}, {"x", at.x}, {"y", at.y}});
    events.push_back({{"at", t + 0.1}, {"do", "pointerUp"}});
}
inline void dragAt(nlohmann::json& events, double t, Vec2 from, Vec2 to, double seconds) {
    events.push_back({{"at", t},
                      {"do", "drag"},
                      {"from", {from.x, from.y}},
                      {"to", {to.x, to.y}},
                      {"duration", seconds}});
}

}  // namespace pimpo::test
