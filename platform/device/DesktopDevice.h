#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/device/Device.h"

namespace pimpo {

// The device as a Linux desktop shows it: POSIX locale, local clock, network interfaces, and
// xdg-open for links.
class DesktopDevice final : public Device {
public:
    // Reads an environment variable; null when unset.
    using EnvLookup = std::function<const char*(const char*)>;

    // `getenv` defaults to std::getenv. `opener` is the program handed each URL as its only
    // argument, looked up on PATH unless it contains a '/'.
    explicit DesktopDevice(EnvLookup getenv = {}, std::string opener = "xdg-open");

    // From the first non-empty of LC_ALL, LC_MESSAGES, LANG ("C" and "POSIX" give Unknown).
    SystemLanguage language() const override;
    LocalDateTime now() const override;
    // True when a non-loopback interface is up and running with a routable (not link-local)
    // IPv4 or IPv6 address.
    bool reachable() const override;
    // Starts the opener with the URL and returns without waiting; the child is reaped by a
    // short-lived thread. URLs failing isOpenableUrl are ignored.
    void openUrl(const std::string& url) override;

    // http(s)://..., mailto:... or market:..., with no control characters. Anything else,
    // including text starting with '-' that a program could read as an option, is refused.
    static bool isOpenableUrl(std::string_view url);

private:
    EnvLookup getenv_;
    std::string opener_;
};

}  // namespace pimpo
