#pragma once
// JsonTextPatch: changes a few values of a JSON text in place and leaves every other byte as it
// was (layout, member order, number spelling), so a scene file keeps its hand-made style and a
// diff shows only the values that changed. Used by `pimpo author`.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/SceneFile.h"  // LoadResult

namespace pimpo {

struct JsonTextEdit {
    // RFC 6901 pointer of the value to set ("/entities/0/components/2/time"). Its parent must be
    // in the text; a member missing from an object is added at the object's end, in the layout of
    // the members before it. Array elements are only replaced.
    std::string pointer;
    nlohmann::json value;
};

// The text with every edit applied, or an error naming `fileName` and the pointer that has no
// place in the text.
LoadResult<std::string> patchJsonText(std::string_view text, const std::vector<JsonTextEdit>& edits,
                                      const std::string& fileName);

// A value as the scene files write it: on one line, ", " between items, ": " after keys, numbers
// in their shortest form that reads back as the same float ("1", "0.3", "-12.5").
std::string formatJsonValue(const nlohmann::json& value);

}  // namespace pimpo
