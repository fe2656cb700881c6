#pragma once
// Scene files and Template files (docs/scene-format.md): JSON in, a Prototype out, or one error
// naming the file, the place and the cause. The reader never throws and never hands back a
// partly read Prototype.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Prototype.h"

namespace pimpo {

class Registry;
class TemplateCache;

struct LoadError {
    std::string file;     // as the reader was given it, e.g. "content/scenes/Menu.json"
    std::string pointer;  // RFC 6901 JSON pointer into the file; empty: the file as a whole
    std::string message;  // what is wrong
    // "file: pointer: message", or "file: message" without a pointer.
    std::string text() const;
};

// Either a value or the error that prevented it.
template <class T>
class LoadResult {
public:
    LoadResult(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    LoadResult(LoadError error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    const LoadError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, LoadError> v_;
};

// Called with the fraction 0..1 of the file's entities prepared so far; may run on a worker.
using LoadProgress = std::function<void(float fraction)>;

// A scene file: {"entities": [...]}. Templates named by its fields come from `templates`.
LoadResult<Prototype> readSceneFile(const std::filesystem::path& file, const Registry& registry,
                                    TemplateCache& templates, const LoadProgress& progress = {});
// The same from text already in memory; `fileName` is used in messages only.
LoadResult<Prototype> parseSceneText(std::string_view text, const std::string& fileName,
                                     const Registry& registry, TemplateCache& templates,
                                     const LoadProgress& progress = {});

// A Template file: {"root": {<entity>}}. `including` lists the content-relative paths of the
// Templates being read, outermost first and ending with this one, so that a Template including
// itself is reported instead of recursing. Normally reached through TemplateCache.
LoadResult<Prototype> parseTemplateText(std::string_view text, const std::string& fileName,
                                        const Registry& registry, TemplateCache& templates,
                                        const std::vector<std::string>& including);

// Far above any real scene: deeper entity trees and JSON texts are refused where the limit is
// passed, so no reader recurses without bound.
constexpr int kMaxEntityDepth = 256;
constexpr size_t kMaxJsonDepth = 1000;

// JSON text parsed, or a syntax error with its line and column. Texts nested deeper than
// kMaxJsonDepth are refused.
LoadResult<nlohmann::json> parseJson(std::string_view text, const std::string& fileName);
// "nested deeper than N levels at line L, column C", or empty when `text` stays within `limit`.
std::string jsonDepthError(std::string_view text, size_t limit);
// One segment of a JSON pointer, with '~' and '/' escaped.
std::string pointerSegment(std::string_view segment);

// The whole of a file as text, or an error naming it.
LoadResult<std::string> readTextFile(const std::filesystem::path& file);

// The closest of `candidates` to a misspelt `name`, or "" when none is close enough.
std::string closestName(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace pimpo
