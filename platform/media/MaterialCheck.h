#pragma once
// The material part of the content check: every material file (materials/*.json) and every
// material that a scene of the build or a Template (templates/*.json) names in a field of type
// Material or list<Material>, read the way the renderer reads them.
#include <filesystem>
#include <vector>

#include "platform/io/SceneFile.h"

namespace pimpo {

class Registry;

// One error per bad material file (by name), then one per missing or unreadable material named
// by a scene or Template, in build order; empty when all read. Files that do not load at all are
// left to checkContent.
std::vector<LoadError> checkMaterialContent(const std::filesystem::path& contentRoot,
                                            const Registry& registry);

}  // namespace pimpo
