#pragma once
// Scene tests: run the simulator in-process on the real content/ or on a small content folder
// written for the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/Simulator.h"

namespace pimpo::test {

inline std::filesystem::path repoContent() {
    return std::filesystem::path(PIMPO_SOURCE_DIR) / "content";
}

// A temporary content folder: write files into it, then simulate.
class TempContent {
public:
    TempContent() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "pimpo-content-XXXXXX").string();
        root_ = mkdtemp(tmpl.data());
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::string& relative, const nlohmann::json& j) const {
        writeText(relative, j.dump(2));
    }
    void writeText(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

inline std::unique_ptr<Simulator> simulate(const nlohmann::json& input,
                                           const std::filesystem::path& content) {
    auto created = Simulator::create(input, content);
    if (auto* err = std::get_if<std::string>(&created)) {
        ADD_FAILURE() << *err;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Simulator>>(created));
}

// The trace events of one kind.
inline std::vector<nlohmann::json> eventsOf(const nlohmann::json& trace, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const auto& e : trace["events"]) {
        if (e["kind"] == kind) out.push_back(e);
    }
    return out;
}

// A probe entry of the simulator's input; an empty `component` probes the entity itself.
inline nlohmann::json probeAt(double at, const std::string& entity, const std::string& component,
                              const std::string& field) {
    nlohmann::json p{{"at", at}, {"entity", entity}, {"field", field}};
    if (!component.empty()) p["component"] = component;
    return p;
}

// The probes' values by "entity component.field@time", the time with `decimals` digits.
inline std::map<std::string, nlohmann::json> probesByKey(const nlohmann::json& trace,
                                                         int decimals = 2) {
    std::map<std::string, nlohmann::json> out;
    for (const auto& p : eventsOf(trace, "probe")) {
        char at[32];
        std::snprintf(at, sizeof at, "@%.*f", decimals, p["time"].get<double>());
        out[p["entity"].get<std::string>() + " " + p.value("component", std::string()) + "." +
            p["field"].get<std::string>() + at] = p["value"];
    }
    return out;
}

// The names of the scenes the run went through, in order.
inline std::vector<std::string> sceneNames(const nlohmann::json& trace) {
    std::vector<std::string> names;
    for (const auto& e : eventsOf(trace, "scene")) names.push_back(e["name"]);
    return names;
}

}  // namespace pimpo::test
