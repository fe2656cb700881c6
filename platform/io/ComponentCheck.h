#pragma once
// The content checks the types themselves describe (TypeInfo::checkContent), run over a scene
// that loads: one error per problem, at the JSON pointer of the component's field.
#include <string>
#include <vector>

#include "platform/core/Prototype.h"
#include "platform/io/SceneFile.h"

namespace pimpo {

// Appends to `errors`; `file` is named in them as the reader was given it.
void checkComponents(const Prototype& scene, const std::string& file,
                     std::vector<LoadError>& errors);

}  // namespace pimpo
