#pragma once
// Where a shipped scene's interface is on screen, as the scene itself maps it: through the root
// canvas's camera once the scene is up, so a game scene's banner strip is kept out of the view the
// way the game keeps it. Tests aim pointer events and read drawn frames with these.
#include <algorithm>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {

// An element's rectangle in screen pixels: {x0, y0, x1, y1}.
inline std::optional<std::array<float, 4>> screenRect(const Entity& e) {
    const Canvas* canvas = rootCanvasOf(e);
    const Camera* camera = canvas ? canvas->worldCamera() : nullptr;
    const UiRect* r = e.get<UiRect>();
    if (camera == nullptr || r == nullptr) return std::nullopt;
    const Vec2 lo = r->rectMin(), hi = r->rectMin() + r->size();
    const Vec2 a = camera->worldToScreen(e.transformPoint({lo.x, lo.y, 0}));
    const Vec2 b = camera->worldToScreen(e.transformPoint({hi.x, hi.y, 0}));
    return std::array<float, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                std::max(a.y, b.y)};
}

// Points of a scene's "Canvas", in canvas units from its centre, on the simulator's default
// screen. The scene runs two frames first: the banner's strip is fitted after the first.
class CanvasPoints {
public:
    explicit CanvasPoints(const std::string& scene)
        : sim_(simulate({{"scene", scene}, {"frames", 2}}, repoContent())) {
        if (sim_) sim_->run();
        canvas_ = sim_ ? sim_->engine().scene().find("Canvas") : nullptr;
        const Canvas* c = canvas_ ? canvas_->get<Canvas>() : nullptr;
        camera_ = c ? c->worldCamera() : nullptr;
        EXPECT_TRUE(camera_) << scene << ": no canvas seen by a camera";
    }

    Vec2 at(float x, float y) const {
        return camera_ ? camera_->worldToScreen(canvas_->transformPoint({x, y, 0})) : Vec2{};
    }
    // As a simulator input point, [x, y].
    nlohmann::json px(float x, float y) const {
        const Vec2 p = at(x, y);
        return {p.x, p.y};
    }

private:
    std::unique_ptr<Simulator> sim_;
    Entity* canvas_ = nullptr;
    const Camera* camera_ = nullptr;
};

}  // namespace pimpo::test
