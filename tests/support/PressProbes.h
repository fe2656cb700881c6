#pragma once
// Helpers of the press-feedback tests: where an element of a shipped scene is on screen, pointer
// events at a point, and the value a probe saw at about a time.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Raycast.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {

inline Vec2 centreIn(const std::string& sceneName, const std::string& path) {
    auto sim = simulate({{"scene", sceneName}, {"frames", 2}}, repoContent());
    if (!sim) return {};
    sim->run();
    Entity* e = sim->engine().scene().find(path);
    EXPECT_TRUE(e) << sceneName << ": " << path;
    return e ? elementScreenCentre(*e).value_or(Vec2{}) : Vec2{};
}

inline nlohmann::json pointer(double t, const char* what, Vec2 p) {
    return {{"at", t}, {"do", what}, {"x", p.x}, {"y", p.y}};
}

// The value a probe of `entity` (its `field`, of any component) saw at about time t.
inline nlohmann::json seen(const nlohmann::json& trace, const std::string& entity,
                           const std::string& field, double t) {
    for (const nlohmann::json& e : eventsOf(trace, "probe")) {
        if (e.value("entity", "") == entity && e["field"] == field &&
            std::abs(e["time"].get<double>() - t) < 0.012)
            return e["value"];
    }
    return "no probe";
}

}  // namespace pimpo::test
