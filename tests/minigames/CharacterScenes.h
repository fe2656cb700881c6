#pragma once
// Scene tests of the character games: where elements are on screen, and the child's taps and
// drags aimed at them.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {

// Screen centres of elements of one scene after `seconds` without input (1280 x 720).
inline std::vector<Vec2> centresIn(const char* sceneName, const std::vector<std::string>& paths,
                                   double seconds = 0.05) {
    auto sim = simulate({{"scene", sceneName}, {"seconds", seconds}}, repoContent());
    std::vector<Vec2> out;
    if (!sim) return out;
    sim->run();
    for (const std::string& path : paths) {
        Entity* e = sim->engine().scene().find(path);
        EXPECT_TRUE(e) << path;
        out.push_back(e ? elementScreenCentre(*e).value_or(Vec2{}) : Vec2{});
    }
    return out;
}

inline nlohmann::json drag(double at, Vec2 from, Vec2 to, double duration = 0.5) {
    return {{"at", at},
            {"do", "drag"},
            {"from", {from.x, from.y}},
            {"to", {to.x, to.y}},
            {"duration", duration}};
}

inline std::vector<nlohmann::json> tap(double at, Vec2 p) {
    return {{{"at", at}, {"do", "pointerDown"}, {"x", p.x}, {"y", p.y}},
            {{"at", at + 0.05}, {"do", "pointerUp"}, {"x", p.x}, {"y", p.y}}};
}

// The latest value of a probe of `entity` `component.field` at or before `t`.
inline nlohmann::json probed(const nlohmann::json& trace, const std::string& entity,
                             const std::string& field, double t) {
    nlohmann::json found = "no probe";
    for (const nlohmann::json& e : eventsOf(trace, "probe")) {
        if (e.value("entity", "") == entity && e["field"] == field &&
            e["time"].get<double>() <= t + 1e-6)
            found = e["value"];
    }
    return found;
}

// The scene of `sim` drawn offscreen at its current moment, and what the pixels inside an
// element's rectangle look like.
class Frame {
public:
    Frame(Simulator& sim, int w = 1280, int h = 720) {
        auto t = OffscreenTarget::create(w, h);
        if (auto* err = std::get_if<std::string>(&t)) {
            ADD_FAILURE() << *err;
            return;
        }
        target_ = std::move(std::get<std::unique_ptr<OffscreenTarget>>(t));
        Renderer renderer(target_->renderer(), repoContent(), nullptr);
        renderer.draw(sim.engine().scene());
    }
    // Pixels inside `e`'s rectangle (unrotated) for which `kind` holds.
    int count(const Entity& e, const std::function<bool(Rgba)>& kind) const {
        if (!target_) return -1;
        const Canvas* canvas = rootCanvasOf(e);
        const Camera* camera = canvas ? canvas->worldCamera() : nullptr;
        const UiRect* r = e.get<UiRect>();
        if (camera == nullptr || r == nullptr) return -1;
        const Vec2 lo = r->rectMin(), hi = r->rectMin() + r->size();
        const Vec2 a = camera->worldToScreen(e.transformPoint({lo.x, lo.y, 0}));
        const Vec2 b = camera->worldToScreen(e.transformPoint({hi.x, hi.y, 0}));
        int n = 0;
        for (int y = int(std::min(a.y, b.y)); y < int(std::max(a.y, b.y)); ++y) {
            for (int x = int(std::min(a.x, b.x)); x < int(std::max(a.x, b.x)); ++x) {
                if (kind(target_->pixel(x, y))) ++n;
            }
        }
        return n;
    }

private:
    std::unique_ptr<OffscreenTarget> target_;
};

// A simulator run of `input` up to its end, ready to be drawn.
inline std::unique_ptr<Simulator> runTo(nlohmann::json input) {
    auto sim = simulate(input, repoContent());
    if (sim) sim->run();
    return sim;
}

}  // namespace pimpo::test
