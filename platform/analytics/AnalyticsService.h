#pragma once
// AnalyticsService: named usage events. Nothing leaves the machine: the desktop keeps them in a
// local SQLite file, the simulator in its trace.
#include <string>

namespace pimpo {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // A custom event without parameters; any name, the empty one included. Returns at once.
    virtual void send(const std::string& name) = 0;
    // The frame loop: reports on the log what went wrong since the last call.
    virtual void poll() {}
};

}  // namespace pimpo
