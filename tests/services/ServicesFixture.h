#pragma once
// Scene tests of the services: a small content folder with one interface scene built from the
// entities a test gives, with a camera, a canvas (carrying a MainCanvas for its key operations),
// a pointer event system and a Manager holding the game's keys.
#include <string>
#include <vector>

#include "tests/support/SimFixture.h"

namespace pimpo::test::services {

using nlohmann::json;

inline const char* kStoreLink = "https://pimpo.example/store";

inline json node(const std::string& name, json components, json children = json::array(),
                 bool active = true) {
    json e{{"name", name}, {"components", std::move(components)}, {"active", active}};
    if (!children.empty()) e["children"] = std::move(children);
    return e;
}

inline json rect(float x, float y, float w = 200, float h = 200) {
    return {{"type", "UiRect"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

inline json call(const std::string& target, const std::string& op, json argument = nullptr) {
    json b{{"target", target}, {"call", op}};
    if (!argument.is_null()) b["argument"] = std::move(argument);
    return b;
}

// An analytics event as a countable mark of an EventList firing.
inline json mark(const std::string& name) {
    return call("Marks", "Analytics.CallAnalytics", name);
}

// Content with scenes named in `scenes`, each made of the common entities plus its own; the
// canvas children go under "Canvas", the others are roots.
class ServicesContent : public TempContent {
public:
    void scene(const std::string& name, json canvasChildren, json roots = json::array(),
               bool withManager = true) {
        names_.push_back("scenes/" + name + ".json");
        json entities = json::array(
            {node("Main Camera",
                  {{{"type", "Camera"}, {"orthographicSize", 5}, {"background", "#FFE8C8"}}}),
             node("Canvas",
                  {{{"type", "Canvas"},
                    {"camera", "Main Camera"},
                    {"referenceResolution", {1920, 1080}}},
                   {{"type", "UiRect"}},
                   {{"type", "MainCanvas"}}},
                  std::move(canvasChildren)),
             node("EventSystem", {{{"type", "PointerEventSystem"}}}),
             node("Marks", {{{"type", "Analytics"}}})});
        if (withManager) {
            entities.push_back(node("Manager", {{{"type", "Manager"},
                                                 {"ANDROID_APP_KEY", "house-key"},
                                                 {"ANDROID_RATE_US", kStoreLink}}}));
        }
        for (json& r : roots) entities.push_back(std::move(r));
        write("scenes/" + name + ".json", {{"entities", entities}});
        write("build.json", {{"scenes", names_}});
    }

private:
    std::vector<std::string> names_;
};

// Screen pixels of a canvas position on the simulator's 1280x720 screen (reference 1920x1080,
// origin at the centre).
inline json at(double t, const char* what, float cx, float cy) {
    const float k = 720.0f / 1080.0f;
    return {{"at", t}, {"do", what}, {"x", 640 + cx * k}, {"y", 360 + cy * k}};
}

// A tap at canvas position (cx, cy): down at t, up one frame later.
inline std::vector<json> tap(double t, float cx, float cy) {
    return {at(t, "pointerDown", cx, cy), at(t + 1.0 / 60, "pointerUp", cx, cy)};
}

inline void addEvents(json& input, const std::vector<json>& events) {
    for (const json& e : events) input["events"].push_back(e);
}

// The trace events of a kind whose member `op` (or `name`) is `value`.
inline std::vector<json> where(const json& trace, const std::string& kind,
                               const std::string& member, const std::string& value) {
    std::vector<json> out;
    for (const json& e : eventsOf(trace, kind))
        if (e.value(member, std::string()) == value) out.push_back(e);
    return out;
}

}  // namespace pimpo::test::services
