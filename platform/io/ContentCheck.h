#pragma once
// The content check behind `pimpo check`: every file the game may load, read as the game reads it.
#include <filesystem>
#include <vector>

#include "platform/io/SceneFile.h"

namespace pimpo {

class Registry;

// Reads contentRoot/build.json, every scene of the build and every Template file (*.json) under
// contentRoot/templates/ when that folder exists. One error per bad file, in that order; empty
// when everything loads.
std::vector<LoadError> checkContent(const std::filesystem::path& contentRoot,
                                    const Registry& registry);

}  // namespace pimpo
