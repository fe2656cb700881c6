#pragma once
// The argument of an operation bound in a scene (EventList) or called by name.
#include <string>
#include <variant>

#include "platform/core/Handle.h"

namespace pimpo {

enum class ArgType { None, Bool, Int, Float, String, Entity };

using OpArg = std::variant<std::monostate, bool, int, float, std::string, EntityRef>;

const char* argTypeName(ArgType t);  // "bool", "int", ... ; None -> "none"

}  // namespace pimpo
