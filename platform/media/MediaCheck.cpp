/*
 * Reads the clips, skeletons and sounds below the content folder and gathers what fails, in that
 * order and by path within each kind. Clips need only parse, skeletons must also name existing
 * pictures, and sounds are judged by their WAV header. One bad file does not stop the rest.
 */
#include "platform/media/MediaCheck.h"

#include <algorithm>

#include "platform/media/AnimationClip.h"
#include "platform/media/SkeletonData.h"
#include "platform/media/WavHeader.h"

namespace pimpo {

namespace fs = std::filesystem;

namespace {

// Content-relative paths of the files with `extension` below contentRoot/folder, sorted.
std::vector<std::string> filesIn(const fs::path& root, const char* folder, const char* extension) {
    // The extension must match exactly, case included, so "a.WAV" is passed over when ".wav" is
    // asked for. A missing folder gives an empty list, not an error.
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) return out;
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension)
            out.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// T needs a static parse(text, path) that returns a LoadResult<T>. A file gives at most one error,
// from reading or from parsing.
template <class T>
void checkJson(const fs::path& root, const char* folder, std::vector<LoadError>& errors) {
    for (const std::string& path : filesIn(root, folder, ".json")) {
        LoadResult<std::string> text = readTextFile(root / path);
        if (!text.ok()) {
            errors.push_back({path, "", text.error().message});
            continue;
        }
        LoadResult<T> parsed = T::parse(text.value(), path);
        if (!parsed.ok()) errors.push_back(parsed.error());
    }
}

// Skeleton files also name pictures: each must be there, or the part is drawn magenta.
void checkSkeletons(const fs::path& root, std::vector<LoadError>& errors) {
    for (const std::string& path : filesIn(root, "skeletons", ".json")) {
        LoadResult<std::string> text = readTextFile(root / path);
        if (!text.ok()) {
            errors.push_back({path, "", text.error().message});
            continue;
        }
        LoadResult<SkeletonData> parsed = SkeletonData::parse(text.value(), path);
        if (!parsed.ok()) {
            errors.push_back(parsed.error());
            continue;
        }
        const SkeletonData& d = parsed.value();
        // Kept per skeleton file: a picture shared by several skins is reported where it is first
        // named, and again for another skeleton that names it.
        std::vector<std::string> reported;
        for (const SkeletonData::Skin& skin : d.skins) {
            for (const SkeletonData::SkinEntry& e : skin.entries) {
                const std::string& sprite = e.attachment.sprite;
                // With an error_code the test below returns false rather than throwing, so a path
                // that cannot be examined counts as missing too.
                std::error_code ec;
                if (fs::is_regular_file(root / sprite, ec) ||
                    std::find(reported.begin(), reported.end(), sprite) != reported.end())
                    continue;
                reported.push_back(sprite);
                // For skin "red", slot "arm" and entry "hand" the pointer reads
                // "/skins/red/arm/hand/sprite".
                errors.push_back({path,
                                  "/skins/" + skin.name + "/" + d.slots[size_t(e.slot)].name + "/" +
                                      e.name + "/sprite",
                                  "no such picture: " + sprite});
            }
        }
    }
}

}  // namespace

std::vector<LoadError> checkMediaContent(const fs::path& contentRoot) {
    std::vector<LoadError> errors;
    checkJson<AnimationClip>(contentRoot, "clips", errors);
    checkSkeletons(contentRoot, errors);
    for (const std::string& path : filesIn(contentRoot, "sounds", ".wav")) {
        LoadResult<WavHeader> h = readWavHeader(contentRoot / path, path);
        if (!h.ok()) errors.push_back(h.error());
    }
    return errors;
}

}  // namespace pimpo
