#pragma once
// The fishing game played the way a child plays it: look at the water, tap a little ahead of a
// fish on its way, wait for the hook to come back. Used by the scene test and the window test.
#include <optional>

#include "platform/core/Scene.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/ui/Camera.h"
#include "sequencing/TransformMove.h"

namespace pimpo::test {

// The hook reaches a tapped point this long after the tap: the cast's delay and one flight.
constexpr double kHookArrives = 0.3 + 0.6;

struct Swimmer {
    EntityId id;
    Vec3 position;  // world
    bool fish = false;
};

// The swimmers that can still be hooked, as the child sees them now.
inline std::vector<Swimmer> swimmers(const Scene& scene) {
    std::vector<Swimmer> out;
    const Entity* spawner = scene.find("Fishing");
    if (spawner == nullptr) return out;
    for (const Entity* s : spawner->children()) {
        const auto* box = s->get<BoxTrigger>();
        if (box && box->enabled()) out.push_back({s->id(), s->worldPosition(), s->tag() == "fish"});
    }
    return out;
}

// Where to tap now, from two looks `dt` seconds apart: the point a fish will be at when the hook
// gets there, in the open water left of the pier and away from rubbish on the hook's way.
inline std::optional<Vec3> aimAhead(const std::vector<Swimmer>& before,
                                    const std::vector<Swimmer>& now, double dt) {
    std::optional<Vec3> best;
    for (const Swimmer& s : now) {
        if (!s.fish) continue;
        for (const Swimmer& b : before) {
            if (!(b.id == s.id)) continue;
            const float vx = float((s.position.x - b.position.x) / dt);
            const Vec3 at{s.position.x + vx * float(kHookArrives), s.position.y, 0};
            if (at.x < -850 || at.x > 250 || at.y > -60) continue;
            bool blocked = false;
            for (const Swimmer& r : now) {
                if (!r.fish && std::abs(r.position.y - at.y) < 200 &&
                    std::abs(r.position.x - at.x) < 400)
                    blocked = true;
            }
            if (!blocked && (!best || at.y > best->y)) best = at;
        }
    }
    return best;
}

}  // namespace pimpo::test
