// Chaos over every scene of the build, as it grows: each reference of the loaded scene unset in
// turn, or its target entity deleted before the first frame or destroyed live, then taps and drags
// across the screen for 600 frames. The game's rule is that a missing reference makes the one step
// that needs it do nothing: no crash, no sanitizer report, no runaway.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Registration.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "tests/support/SimFixture.h"

namespace pimpo {
namespace {

using nlohmann::json;

std::vector<std::string> buildScenes() {
    std::ifstream in(test::repoContent() / "build.json");
    const json build = json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (build.is_discarded()) return names;
    for (const json& p : build.value("scenes", json::array())) {
        const std::string path = p.get<std::string>();
        const size_t slash = path.rfind('/'), dot = path.rfind('.');
        names.push_back(path.substr(slash + 1, dot - slash - 1));
    }
    return names;
}

// Taps on a grid and drags between its points, the way a child tries everything on screen.
json childInput(const std::string& scene, int frames) {
    json events = json::array();
    const double xs[] = {160, 480, 640, 800, 1120}, ys[] = {120, 360, 600};
    int k = 0;
    for (double t = 0.2; t < frames / 60.0 - 0.5; t += 0.35, ++k) {
        const double x = xs[k % 5], y = ys[(k / 5) % 3];
        if (k % 3 == 2) {
            events.push_back({{"at", t}, {"do", "drag"}, {"from", {x, y}},
                              {"to", {xs[(k + 2) % 5], ys[(k + 1) % 3]}}, {"duration", 0.25}});
        } else {
            events.push_back({{"at", t}, {"do", "pointerDown"}, {"x", x}, {"y", y}});
            events.push_back({{"at", t + 0.05}, {"do", "pointerUp"}});
        }
    }
    return {{"scene", scene}, {"frames", frames}, {"events", events}, {"loadFrames", 3}};
}

// Every set reference of the scene's components, in tree order.
std::vector<RefBase*> referencesOf(Scene& scene) {
    std::vector<RefBase*> refs;
    std::vector<Entity*> stack(scene.roots().rbegin(), scene.roots().rend());
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        for (Component* c : e->components())
            c->type().visitRefs(*c, [&](RefBase& r) {
                if (r.targetEntity() != nullptr) refs.push_back(&r);
            });
        for (auto it = e->children().rbegin(); it != e->children().rend(); ++it) stack.push_back(*it);
    }
    return refs;
}

enum class Harm { Unset, DeleteTarget, DestroyLive };

// Runs per scene and test: PIMPO_CHAOS_RUNS (0: every case). By default a sample spread evenly
// over the cases, so the suite's length stays bounded as scenes grow; the full sweep is
// `PIMPO_CHAOS_RUNS=0 ctest -R Chaos`.
size_t chaosBudget() {
    const char* v = std::getenv("PIMPO_CHAOS_RUNS");
    if (v == nullptr || *v == '\0') return 48;
    const long n = std::strtol(v, nullptr, 10);
    return n <= 0 ? SIZE_MAX : size_t(n);
}

// `budget` indices spread evenly over 0..total-1 (all of them when the budget covers them).
std::vector<size_t> sampleOf(size_t total, size_t budget) {
    std::vector<size_t> out;
    if (total <= budget) {
        for (size_t i = 0; i < total; ++i) out.push_back(i);
        return out;
    }
    for (size_t i = 0; i < budget; ++i) out.push_back(i * total / budget);
    return out;
}

class ChaosTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ChaosTest, EveryReferenceUnsetOrItsTargetGoneLeavesTheGameRunning) {
    constexpr int kFrames = 600;
    const json input = childInput(GetParam(), kFrames);
    auto probe = test::simulate(input, test::repoContent());
    ASSERT_NE(probe, nullptr);
    const size_t count = referencesOf(probe->engine().scene()).size();
    probe.reset();
    size_t runs = 0;
    for (size_t c : sampleOf(3 * count, chaosBudget())) {
        const Harm harm = Harm(c % 3);
        const size_t k = c / 3;
        {
            SCOPED_TRACE("reference " + std::to_string(k) + ", harm " + std::to_string(int(harm)));
            auto sim = test::simulate(input, test::repoContent());
            ASSERT_NE(sim, nullptr);
            Scene& scene = sim->engine().scene();
            std::vector<RefBase*> refs = referencesOf(scene);
            ASSERT_EQ(refs.size(), count);
            if (harm == Harm::Unset) refs[k]->reset();
            if (harm == Harm::DeleteTarget) scene.destroy(refs[k]->targetEntity());
            // Destroyed live: two seconds in, in the middle of whatever it is doing.
            const EntityId live = harm == Harm::DestroyLive ? refs[k]->targetEntity()->id() : EntityId{};
            for (int frame = 0; sim->step(); ++frame) {
                if (frame == 120 && harm == Harm::DestroyLive) {
                    if (Entity* e = scene.get(live)) scene.destroy(e);
                }
            }
            ++runs;
            // Bounded: nothing grows without limit from a missing reference.
            EXPECT_LT(scene.entityCount(), 20000u);
        }
    }
    RecordProperty("runs", int(runs));
}

// The schema-aware variant: every configured number, vector, flag and string of the scene's
// components set in turn to an extreme value of its own type. A value outside a field's range is
// refused at load (that counts too); any other must leave the game running.
json extremeOf(const std::string& type, size_t k) {
    const bool high = k % 2 == 0;
    if (type == "int") return high ? json(INT_MAX) : json(INT_MIN);
    if (type == "float") return high ? json(3e38) : json(-3e38);
    if (type == "Vec2") return high ? json::array({3e38, -3e38}) : json::array({-3e38, 3e38});
    if (type == "Vec3") return high ? json::array({3e38, -3e38, 3e38}) : json::array({0, 0, -3e38});
    if (type == "bool") return high;
    if (type == "string") return high ? json(std::string(1000, 'x')) : json("");
    return nullptr;
}

TEST_P(ChaosTest, ExtremeValuesOfEveryFieldsOwnTypeLeaveTheGameRunning) {
    Registry registry;
    registerAll(registry);
    std::ifstream in(test::repoContent() / "scenes" / (GetParam() + ".json"));
    const json scene = json::parse(in, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    // Every (component pointer, field) the file configures with a value type.
    std::vector<std::pair<json::json_pointer, std::string>> slots;
    std::vector<std::pair<json::json_pointer, const json*>> stack;
    for (size_t i = 0; i < scene["entities"].size(); ++i)
        stack.push_back({json::json_pointer("/entities/" + std::to_string(i)), &scene["entities"][i]});
    while (!stack.empty()) {
        auto [at, e] = stack.back();
        stack.pop_back();
        const json components = e->value("components", json::array());
        for (size_t c = 0; c < components.size(); ++c) {
            const TypeInfo* type = registry.find(components[c].value("type", std::string()));
            if (type == nullptr) continue;
            for (const FieldInfo& f : type->fields) {
                if (f.configured && !extremeOf(f.typeName, 0).is_null())
                    slots.push_back({at / "components" / c / f.name, f.typeName});
            }
        }
        const json children = e->value("children", json::array());
        for (size_t c = 0; c < children.size(); ++c) stack.push_back({at / "children" / c, &(*e)["children"][c]});
    }
    test::TempContent content;
    for (const char* folder : {"sprites", "sounds", "clips", "skeletons", "templates", "fonts"}) {
        if (std::filesystem::exists(test::repoContent() / folder))
            std::filesystem::create_directory_symlink(test::repoContent() / folder, content.root() / folder);
    }
    content.write("build.json", {{"scenes", {"scenes/" + GetParam() + ".json"}}});
    const json input = childInput(GetParam(), 120);
    int refused = 0;
    const std::vector<size_t> sample = sampleOf(slots.size(), chaosBudget());
    for (size_t k : sample) {
        SCOPED_TRACE(slots[k].first.to_string());
        json broken = scene;
        broken[slots[k].first] = extremeOf(slots[k].second, k);
        content.write("scenes/" + GetParam() + ".json", broken);
        auto created = Simulator::create(input, content.root());
        if (auto* err = std::get_if<std::string>(&created)) {
            EXPECT_NE(err->find("cannot load the first scene"), std::string::npos) << *err;
            ++refused;
            continue;
        }
        Simulator& sim = *std::get<std::unique_ptr<Simulator>>(created);
        sim.run();
        EXPECT_LT(sim.engine().scene().entityCount(), 20000u);
    }
    RecordProperty("runs", int(sample.size()));
    RecordProperty("refusedAtLoad", refused);
}

INSTANTIATE_TEST_SUITE_P(Build, ChaosTest, ::testing::ValuesIn(buildScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pimpo
