#include "platform/device/DesktopDevice.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/device/Spawn.h"

namespace pimpo {

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool routable(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        sockaddr_in in{};
        std::memcpy(&in, address, sizeof in);
        const std::uint32_t host = ntohl(in.sin_addr.s_addr);
        return (host >> 16) != 0xA9FE;  // 169.254/16: self-assigned, no DHCP answered
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, address, sizeof in6);
        return !IN6_IS_ADDR_LINKLOCAL(&in6.sin6_addr);  // every interface has one
    }
    return false;  // AF_PACKET and the like carry no address
}

}  // namespace

DesktopDevice::DesktopDevice(EnvLookup getenv, std::string opener)
    : getenv_(getenv ? std::move(getenv) : EnvLookup([](const char* n) { return std::getenv(n); })),
      opener_(std::move(opener)) {}

SystemLanguage DesktopDevice::language() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv_(variable);
        if (value != nullptr && value[0] != '\0') return languageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

LocalDateTime DesktopDevice::now() const {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool DesktopDevice::reachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* i = interfaces; i != nullptr && !found; i = i->ifa_next) {
        found = i->ifa_addr != nullptr && (i->ifa_flags & kLive) == kLive &&
                (i->ifa_flags & IFF_LOOPBACK) == 0 && routable(i->ifa_addr);
    }
    freeifaddrs(interfaces);
    return found;
}

bool DesktopDevice::isOpenableUrl(std::string_view url) {
    if (url.empty() || url.front() == '-') return false;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = lowerAscii(c);
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.starts_with("//");
    if (scheme == "mailto" || scheme == "market") return !rest.empty();
    return false;
}

void DesktopDevice::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return;

    // The URL is one argv entry and no shell is involved, so nothing in it is interpreted. Its
    // own process group keeps a Ctrl-C aimed at the game away from the opener and the browser.
    pid_t pid = -1;
    const int rc = spawnProgram({opener_, url}, true, pid);
    if (rc != 0) return;

    // Waits for this one child only (never -1, which could steal another part of the game's
    // children), so no zombie is left whether the opener exits at once or lives on.
    try {
        std::thread([pid] {
            while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        waitpid(pid, nullptr, WNOHANG);  // no thread to spare: reap it if it is already done
    }
}

}  // namespace pimpo
