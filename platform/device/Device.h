#pragma once

#include <string>

#include "platform/device/SystemLanguage.h"

namespace pimpo {

// A local wall-clock time, as the device's time zone shows it.
struct LocalDateTime {
    int year = 0;    // e.g. 2025
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..60 (60 on a leap second)

    bool operator==(const LocalDateTime&) const = default;
};

// The facts about the device the game reads, behind an interface so the simulator can supply
// its own.
class Device {
public:
    virtual ~Device() = default;

    virtual SystemLanguage language() const = 0;
    virtual LocalDateTime now() const = 0;
    // Whether the network looks reachable; a hint for showing online-only choices, not a promise.
    virtual bool reachable() const = 0;
    // Hands the URL to the system to open; returns at once and reports nothing.
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace pimpo
