#pragma once
// SkeletonData: a skeleton file (docs/media.md): the animations a skeleton has, with their
// lengths, and the names of its skins. Bones and attachments are the renderer's business later.
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/SceneFile.h"

namespace pimpo {

struct SkeletonData {
    struct Animation {
        std::string name;
        float duration = 0;  // seconds
    };
    std::vector<Animation> animations;  // in file order
    std::vector<std::string> skins;

    const Animation* findAnimation(std::string_view name) const;
    bool hasSkin(std::string_view name) const;

    // The skeleton, or the first error with its place; `fileName` is used in messages.
    static LoadResult<SkeletonData> parse(std::string_view text, const std::string& fileName);
};

}  // namespace pimpo
