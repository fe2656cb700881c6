#include "platform/core/Log.h"

#include <cstdio>

namespace pimpo {

void Log::debug(std::string_view line) const {
    if (echo_) std::fprintf(stderr, "[debug] %.*s\n", int(line.size()), line.data());
    for (const Sink& s : sinks_) s(line);
}

}  // namespace pimpo
