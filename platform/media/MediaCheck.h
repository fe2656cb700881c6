#pragma once
// The media part of the content check: every clip (clips/*.json), skeleton (skeletons/*.json)
// and sound (sounds/*.wav) under the content folder, read the way the game reads them.
#include <filesystem>
#include <vector>

#include "platform/io/SceneFile.h"

namespace pimpo {

// One error per bad file, folders in that order and files by name; empty when all read.
// Folders that do not exist are skipped.
std::vector<LoadError> checkMediaContent(const std::filesystem::path& contentRoot);

}  // namespace pimpo
