/*
 * Reads build.json into an ordered list of scene paths, where a scene's position is its build
 * index. Loading goes from reading to parsing to checking the shape and then each entry, and
 * returns the first error it meets, so a BuildList that comes out of it has passed every step.
 * Lookups afterwards work on the stored strings alone.
 */
#include "platform/io/BuildList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Codecs.h"
#include "platform/io/TemplateCache.h"

namespace pimpo {

namespace fs = std::filesystem;
using nlohmann::json;

BuildList::BuildList(fs::path contentRoot, std::vector<std::string> scenes)
    : contentRoot_(std::move(contentRoot)), scenes_(std::move(scenes)) {}

std::string BuildList::name(int index) const {
    return fs::path(path(index)).stem().string();
}

// All three spellings are tried on one entry before the next. With "a/Menu.json" at 0 and
// "Menu.json" at 1, "Menu" gives 0 and "Menu.json" gives 1.
int BuildList::indexOf(std::string_view pathOrName) const {
    if (pathOrName.empty()) return -1;
    constexpr std::string_view ext = ".json";
    for (int i = 0; i < size(); ++i) {
        const std::string_view p = scenes_[size_t(i)];
        if (p == pathOrName) return i;
        if (p.size() > ext.size() && p.ends_with(ext) &&
            p.substr(0, p.size() - ext.size()) == pathOrName)
            return i;
        if (name(i) == pathOrName) return i;
    }
    return -1;
}

LoadResult<BuildList> BuildList::load(const fs::path& contentRoot) {
    const std::string fileName = (contentRoot / "build.json").generic_string();
    LoadResult<std::string> text = readTextFile(contentRoot / "build.json");
    if (!text.ok()) return text.error();
    LoadResult<json> parsed = parseJson(text.value(), fileName);
    if (!parsed.ok()) return parsed.error();
    const json& j = parsed.value();
    auto error = [&](std::string pointer, std::string message) {
        return LoadError{fileName, std::move(pointer), std::move(message)};
    };
    if (!j.is_object())
        return error("", "expected an object {\"scenes\": [...]}, found " + jsonKindName(j));
    // Runs before the test for a missing list, so a misspelt "scene" is reported by its own name.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "scenes")
            return error("/" + pointerSegment(it.key()), "unknown member \"" + it.key() + "\"");
    }
    if (!j.contains("scenes")) return error("", "a build list needs a \"scenes\" array");
    const json& list = j["scenes"];
    if (!list.is_array())
        return error("/scenes", "expected an array of scene paths, found " + jsonKindName(list));
    std::vector<std::string> scenes;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "/scenes/" + std::to_string(i);
        if (!list[i].is_string())
            return error(at, "expected a scene path, found " + jsonKindName(list[i]));
        std::string p = list[i].get<std::string>();
        // The normalized form only serves as a test; the path is stored as written, and the
        // duplicate search below compares that exact text.
        if (TemplateCache::normalize(p).empty())
            return error(at, "scene path \"" + p + "\" must be relative to the content folder");
        if (std::find(scenes.begin(), scenes.end(), p) != scenes.end())
            return error(at, "scene \"" + p + "\" is listed twice");
        scenes.push_back(std::move(p));
    }
    return BuildList(contentRoot, std::move(scenes));
}

}  // namespace pimpo
