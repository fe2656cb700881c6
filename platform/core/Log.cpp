/*
 * Sends each debug line to standard error and the sinks, and filters repeats by their exact text.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace pimpo {

void Log::debug(std::string_view line) const {
    if (echo_) std::fprintf(stderr, "[debug] %.*s\n", int(line.size()), line.data());
    for (const Sink& s : sinks_) s(line);
}

void Log::debugOnce(std::string_view line) const {
    {
        std::lock_guard lock(onceMutex_);
        if (said_.contains(line)) return;
        said_.emplace(line);
    }
    // The lock is released by now, so a sink may call debugOnce itself.
    debug(line);
}

}  // namespace pimpo
