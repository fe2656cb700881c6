#pragma once
// The debug log: the game's only log output. Lines go to standard error (unless switched off) and
// to every sink, e.g. the simulator's trace.
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pimpo {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;
    void debug(std::string_view line) const;
    // The line, unless this Log has written it before: for a condition read every frame that
    // should be said once.
    void debugOnce(std::string_view line) const;
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void setEcho(bool toStderr) { echo_ = toStderr; }

private:
    std::vector<Sink> sinks_;
    bool echo_ = true;
    mutable std::mutex onceMutex_;
    mutable std::set<std::string, std::less<>> said_;
};

}  // namespace pimpo
