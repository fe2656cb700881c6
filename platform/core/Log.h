#pragma once
// The debug log: the game's only log output. Lines go to standard error (unless switched off) and
// to every sink, e.g. the simulator's trace.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pimpo {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;
    void debug(std::string_view line) const;
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void setEcho(bool toStderr) { echo_ = toStderr; }

private:
    std::vector<Sink> sinks_;
    bool echo_ = true;
};

}  // namespace pimpo
