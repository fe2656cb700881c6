#pragma once
// BuildList: the scenes of the game in build order, from content/build.json:
//   {"scenes": ["scenes/Start.json", "scenes/Loading.json", "scenes/Menu.json"]}
// Paths are relative to the content folder; a scene's name is its file stem ("Menu").
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/SceneFile.h"

namespace pimpo {

class BuildList {
public:
    BuildList() = default;
    BuildList(std::filesystem::path contentRoot, std::vector<std::string> scenes);

    // Reads contentRoot/build.json. Scene files themselves are not opened here.
    static LoadResult<BuildList> load(const std::filesystem::path& contentRoot);

    const std::filesystem::path& contentRoot() const { return contentRoot_; }
    std::filesystem::path file() const { return contentRoot_ / "build.json"; }

    int size() const { return int(scenes_.size()); }
    bool valid(int index) const { return index >= 0 && index < size(); }
    const std::vector<std::string>& paths() const { return scenes_; }
    // Index must be valid.
    const std::string& path(int index) const { return scenes_[size_t(index)]; }
    std::string name(int index) const;
    std::filesystem::path sceneFile(int index) const { return contentRoot_ / path(index); }

    // The first scene, in build order, whose path is `pathOrName`, whose path without ".json" is,
    // or whose name is; -1 for an empty or unknown one.
    int indexOf(std::string_view pathOrName) const;

private:
    std::filesystem::path contentRoot_;
    std::vector<std::string> scenes_;
};

}  // namespace pimpo
