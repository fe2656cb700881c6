#pragma once
// Opening a game from the shipped menu, whose row of game buttons pages: the row is paged on (as
// its right arrow does) until the game's button is wholly inside the row's window, then tapped.
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/MainMenuRow.h"
#include "platform/core/Scene.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/UiRect.h"
#include "tests/support/ScreenPoints.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {

inline std::string menuButtonPath(const std::string& game) {
    return "Canvas/Games/Row/" + game;
}

// The centre of the game's button once the row shows it whole and at rest; while it lies beyond
// the window and the row is at rest, the row is paged on and nothing is returned yet.
inline std::optional<Vec2> menuButtonCentre(Scene& scene, const std::string& game) {
    Entity* button = scene.find(menuButtonPath(game));
    Entity* window = scene.find("Canvas/Games");
    if (button == nullptr || window == nullptr || !button->activeInHierarchy()) return std::nullopt;
    MenuRow* row = window->get<MenuRow>();
    const UiRect* content = row ? row->content.get() : nullptr;
    const bool atRest =
        content == nullptr || std::abs(content->anchoredPosition().x - row->offset) < 0.01f;
    const auto b = screenRect(*button), w = screenRect(*window);
    if (!b || !w) return std::nullopt;
    const bool inside = (*b)[0] >= (*w)[0] - 0.5f && (*b)[2] <= (*w)[2] + 0.5f;
    if (inside && atRest) return elementScreenCentre(*button);
    if (!inside && atRest && row) row->Next();
    return std::nullopt;
}

// The taps that open `game` from the menu from `at` on: the row's right arrow as often as the row
// must page (half a second apart), then the button, at `buttonAt`. `like` gives the settings,
// screen, device and seed of the run, so the positions are those the run will see.
inline nlohmann::json menuOpeningTaps(const std::string& game, double at,
                                      const nlohmann::json& like, double& buttonAt) {
    nlohmann::json probeInput{{"scene", "Menu"}, {"seconds", at + 30}};
    for (const char* k : {"settings", "screen", "device", "seed"})
        if (like.contains(k)) probeInput[k] = like[k];
    nlohmann::json taps = nlohmann::json::array();
    buttonAt = at;
    auto sim = simulate(probeInput, repoContent());
    if (!sim) return taps;
    while (sim->clock() < at) sim->step();
    double t = at;
    auto addTap = [&](Vec2 p) {
        taps.push_back({{"at", t}, {"do", "pointerDown"}, {"x", p.x}, {"y", p.y}});
        taps.push_back({{"at", t + 0.05}, {"do", "pointerUp"}, {"x", p.x}, {"y", p.y}});
    };
    for (int page = 0; page < 20; ++page) {
        Scene& scene = sim->engine().scene();
        Entity* arrow = scene.find("Canvas/ArrowRight");
        const auto arrowAt = arrow ? elementScreenCentre(*arrow) : std::nullopt;
        if (auto p = menuButtonCentre(scene, game)) {
            addTap(*p);
            break;
        }
        if (arrowAt) addTap(*arrowAt);
        const double until = t + 0.5;
        while (sim->clock() < until) sim->step();
        t = until;
    }
    buttonAt = t;
    return taps;
}

// Rewrites a simulator input that starts in the menu so that at `at` the child opens `game`
// (menuOpeningTaps); every event and probe from `at` on, and the run's length, move later by the
// time the paging takes, which is returned.
inline double openGameFromMenu(nlohmann::json& input, const std::string& game, double at) {
    double buttonAt = at;
    const nlohmann::json taps = menuOpeningTaps(game, at, input, buttonAt);
    const double shift = buttonAt - at;
    auto later = [&](nlohmann::json& list) {
        if (!list.is_array()) return;
        for (auto& e : list) {
            if (e.contains("at") && e["at"].get<double>() >= at)
                e["at"] = e["at"].get<double>() + shift;
        }
    };
    if (!input.contains("events")) input["events"] = nlohmann::json::array();
    later(input["events"]);
    if (input.contains("probes")) later(input["probes"]);
    if (input.contains("seconds")) input["seconds"] = input["seconds"].get<double>() + shift;
    if (input.contains("frames"))
        input["frames"] = input["frames"].get<long>() + long(shift * 60 + 1);
    for (const auto& e : taps) input["events"].push_back(e);
    std::stable_sort(input["events"].begin(), input["events"].end(),
                     [](const nlohmann::json& a, const nlohmann::json& b) {
                         return a["at"].get<double>() < b["at"].get<double>();
                     });
    return shift;
}

}  // namespace pimpo::test
