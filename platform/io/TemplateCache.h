#pragma once
// TemplateCache: Template files by content-relative path, each read once and shared by every
// field that names it. Safe to use from several threads at once (the scene loader's workers and
// the frame loop).
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Prototype.h"
#include "platform/io/SceneFile.h"

namespace pimpo {

class Registry;

class TemplateCache {
public:
    using Result = LoadResult<std::shared_ptr<const Prototype>>;

    // Both must outlive the cache.
    TemplateCache(std::filesystem::path contentRoot, const Registry& registry);
    TemplateCache(const TemplateCache&) = delete;
    TemplateCache& operator=(const TemplateCache&) = delete;

    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    // The Template at `path` ("templates/Star.json"), read on first use. A failed read is kept
    // too: its error is the Template file's own.
    Result get(std::string_view path);
    // The same while reading the Templates in `including` (outermost first): naming one of them
    // again is reported as a Template including itself.
    Result get(std::string_view path, const std::vector<std::string>& including);

    // Files read so far, failed ones included.
    size_t filesRead() const;
    // "templates/./Star.json" and "templates/Star.json" are one entry; "" for a path outside the
    // content folder (absolute, or climbing out with "..").
    static std::string normalize(std::string_view path);

private:
    std::filesystem::path contentRoot_;
    const Registry& registry_;
    mutable std::mutex mutex_;  // guards entries_ and filesRead_
    // Held while a missing file is read, so each file is read once; reentrant because a
    // Template's fields read the Templates it names on the same thread.
    std::recursive_mutex readMutex_;
    std::map<std::string, Result, std::less<>> entries_;
    size_t filesRead_ = 0;
};

}  // namespace pimpo
