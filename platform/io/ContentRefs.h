#pragma once
// The second half of `pimpo check`: what a scene file that loads still gets wrong at run time.
// Walks a scene or Template file's JSON with the registry: every string a field or operation
// argument marks as a scene, sprite, sound, clip or skeleton (ContentKind) must name a scene of
// the build or a content file that exists and decodes; an int argument marked as a scene is a
// build index. Also finds duplicate keys in any JSON text (the parser keeps only the last).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/io/BuildList.h"
#include "platform/io/SceneFile.h"

namespace pimpo {

class Registry;

// The first duplicate key of each object in `text`, as errors at their JSON pointers.
std::vector<LoadError> duplicateKeys(std::string_view text, const std::string& fileName);

class ContentRefChecker {
public:
    ContentRefChecker(std::filesystem::path contentRoot, const Registry& registry,
                      const BuildList* build);
    // `root` is a scene file ({"entities": [...]}) or a Template file ({"root": {...}}) that loads.
    void checkFile(const nlohmann::json& root, const std::string& fileName,
                   std::vector<LoadError>& errors);

private:
    struct Place;
    void checkEntity(const nlohmann::json& e, const std::string& pointer, Place& place);
    void checkObject(const TypeInfo& type, const nlohmann::json& object, const std::string& pointer,
                     Place& place);
    void checkValue(ContentKind kind, const nlohmann::json& value, const std::string& pointer,
                    Place& place, const std::string& what);
    void checkBindings(const nlohmann::json& list, const std::string& pointer, Place& place);
    // Empty when `path` names a sound, sprite, ... that loads; else what is wrong.
    std::string fileProblem(ContentKind kind, const std::string& path);

    std::filesystem::path root_;
    const Registry& registry_;
    const BuildList* build_;
    std::map<std::pair<ContentKind, std::string>, std::string> seen_;  // problems by file
};

}  // namespace pimpo
