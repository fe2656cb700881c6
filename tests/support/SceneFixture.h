#pragma once
// A fresh Scene per test, with a Context holding a Registry, a Log whose lines the test reads,
// a seeded Random and a Screen; plus helpers to build entities, Probes and Prototypes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "tests/support/Probe.h"

namespace pimpo::test {

// A system that logs "system:<name>" when stepped, then runs its behaviour.
class PhaseProbe : public SceneSystem {
public:
    PhaseProbe(FramePhase phase, std::string name, std::function<void(Scene&)> action = {})
        : phase_(phase), name_(std::move(name)), action_(std::move(action)) {}
    FramePhase phase() const override { return phase_; }
    void step(Scene& scene) override {
        scene.context().log->debug("system:" + name_);
        if (action_) action_(scene);
    }

private:
    FramePhase phase_;
    std::string name_;
    std::function<void(Scene&)> action_;
};

// Prototype building, as the scene-file reader would do it.
inline int addProtoEntity(Prototype& p, std::string name, int parent = -1) {
    ProtoEntity e;
    e.name = std::move(name);
    e.parent = parent;
    p.entities.push_back(std::move(e));
    return int(p.entities.size()) - 1;
}

template <class T>
T* addProtoComponent(Prototype& p, int entity) {
    std::unique_ptr<Component> c = typeInfoOf<T>().create();
    T* t = static_cast<T*>(c.get());
    p.entities[size_t(entity)].components.push_back(std::move(c));
    return t;
}

inline TemplateRef makeTemplate(Prototype&& p, std::string path = "templates/test.json") {
    return TemplateRef{std::make_shared<const Prototype>(std::move(p)), std::move(path)};
}

class SceneTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f;  // exact in binary, so sums of steps compare exactly

    SceneTest() {
        log.setEcho(false);
        log.addSink([this](std::string_view line) { lines.emplace_back(line); });
        registry.add<Probe>();
    }

    // A Probe configured before it is attached, so its first hooks already carry the label.
    Probe* addProbe(Entity* e, std::string label,
                    const std::function<void(Probe&)>& configure = {}) {
        std::unique_ptr<Component> c = typeInfoOf<Probe>().create();
        auto* p = static_cast<Probe*>(c.get());
        p->label = std::move(label);
        if (configure) configure(*p);
        e->scene().addComponent(*e, std::move(c));
        return p;
    }

    void frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) scene.frame(dt);
    }

    // The log lines so far, cleared.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    Registry registry;
    Log log;
    Random random{7};
    Screen screen;
    std::vector<std::string> lines;
    Scene scene{Context{.registry = &registry, .log = &log, .random = &random, .screen = &screen}};
};

using Lines = std::vector<std::string>;

}  // namespace pimpo::test
