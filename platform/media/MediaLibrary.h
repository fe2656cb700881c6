#pragma once
// MediaLibrary: the media files of one content folder — sound lengths, clips and skeletons —
// each read once on first use and kept for the life of the library, failed reads included. A
// failed read logs one line (file, place, cause) when it happens; later uses stay quiet.
// Frame-loop thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/AnimationClip.h"
#include "platform/media/SkeletonData.h"

namespace pimpo {

class Log;

class MediaLibrary {
public:
    // `log` (may be null) must outlive the library.
    MediaLibrary(std::filesystem::path contentRoot, const Log* log);

    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    // Seconds of the WAV file at the content-relative `path`; 0 when it is missing or bad.
    double soundDuration(std::string_view path);
    // The clip or skeleton at `path`, or nullptr when it is missing or bad. An empty path gives
    // nullptr without a log line.
    std::shared_ptr<const AnimationClip> clip(std::string_view path);
    std::shared_ptr<const SkeletonData> skeleton(std::string_view path);

    // Files read so far, failed ones included (each counts once).
    size_t filesRead() const { return filesRead_; }

private:
    template <class T, class Parse>
    std::shared_ptr<const T> cached(
        std::map<std::string, std::shared_ptr<const T>, std::less<>>& entries,
        std::string_view path, const char* what, Parse parse);
    void report(const char* what, const LoadError& error) const;

    std::filesystem::path contentRoot_;
    const Log* log_;
    std::map<std::string, double, std::less<>> sounds_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
    size_t filesRead_ = 0;
};

}  // namespace pimpo
