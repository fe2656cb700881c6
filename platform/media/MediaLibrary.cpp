/*
 * Turns content-relative paths into sound lengths, clips and skeletons, with one map per kind that
 * remembers what was asked for before. A request first tries the map under the path as written; on
 * a miss it normalizes the path, reads the file below the content root and stores the outcome.
 * Failures are stored as well, as 0 or nullptr, so a repeated request neither goes to the disk nor
 * logs again.
 */
#include "platform/media/MediaLibrary.h"

#include "platform/core/Log.h"
#include "platform/io/TemplateCache.h"
#include "platform/media/WavHeader.h"

namespace pimpo {

MediaLibrary::MediaLibrary(std::filesystem::path contentRoot, const Log* log)
    : contentRoot_(std::move(contentRoot)), log_(log) {}

void MediaLibrary::report(const char* what, const LoadError& error) const {
    if (log_) log_->debug(std::string("cannot read ") + what + " " + error.text());
}

double MediaLibrary::soundDuration(std::string_view path) {
    if (path.empty()) return 0;
    // The map's transparent comparator finds a string_view directly, so a repeated request builds
    // no string.
    if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
    const std::string key = TemplateCache::normalize(path);
    ++filesRead_;
    double seconds = 0;
    if (key.empty()) {
        report("sound", {std::string(path), "", "not a path inside the content folder"});
    } else {
        LoadResult<WavHeader> h = readWavHeader(contentRoot_ / key, key);
        if (h.ok())
            seconds = h.value().duration();
        else
            report("sound", h.error());
    }
    // Kept under the name as written, so every spelling is looked up (and reported) once.
    sounds_.emplace(std::string(path), seconds);
    return seconds;
}

// The pointer returned shares ownership with the map entry: requests with the same path get the
// same immutable object, which stays valid for a holder that outlives the library.
template <class T, class Parse>
std::shared_ptr<const T> MediaLibrary::cached(
    std::map<std::string, std::shared_ptr<const T>, std::less<>>& entries, std::string_view path,
    const char* what, Parse parse) {
    if (path.empty()) return nullptr;
    if (auto it = entries.find(path); it != entries.end()) return it->second;
    ++filesRead_;
    std::shared_ptr<const T> result;
    const std::string key = TemplateCache::normalize(path);
    if (key.empty()) {
        report(what, {std::string(path), "", "not a path inside the content folder"});
    } else {
        LoadResult<std::string> text = readTextFile(contentRoot_ / key);
        if (!text.ok()) {
            report(what, {key, "", text.error().message});
        } else {
            LoadResult<T> parsed = parse(text.value(), key);
            if (parsed.ok())
                result = std::make_shared<const T>(std::move(parsed).value());
            else
                report(what, parsed.error());
        }
    }
    // Two spellings of one file make two entries and two separate objects, because the key here is
    // the path as written and not the normalized one.
    entries.emplace(std::string(path), result);
    return result;
}

std::shared_ptr<const AnimationClip> MediaLibrary::clip(std::string_view path) {
    return cached(clips_, path, "clip", [](std::string_view text, const std::string& name) {
        return AnimationClip::parse(text, name);
    });
}

std::shared_ptr<const SkeletonData> MediaLibrary::skeleton(std::string_view path) {
    return cached(skeletons_, path, "skeleton", [](std::string_view text, const std::string& name) {
        return SkeletonData::parse(text, name);
    });
}

}  // namespace pimpo
