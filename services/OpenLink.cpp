/*
 * Filters a link before the device sees it: isWebLink tests scheme and form, a refused link is
 * logged in printable form when there is a log, and the return value tells whether openUrl was
 * called.
 */
#include "services/OpenLink.h"

#include <cctype>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/DesktopDevice.h"

namespace pimpo {

namespace {

bool isWebLink(const std::string& url) {
    // Eight characters cover the longer of the two prefixes; lowering only this copy accepts an
    // upper-case scheme too and leaves the url itself unchanged.
    std::string head = url.substr(0, 8);
    for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
    return (head.starts_with("http://") || head.starts_with("https://")) &&
           DesktopDevice::isOpenableUrl(url);
}

// The link as a log line can show it: control characters become '?'.
std::string printable(const std::string& url) {
    // Cut at 200 bytes to bound the log line.
    std::string out = url.substr(0, 200);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    return out;
}

}  // namespace

bool openLink(const Script& script, const std::string& url) {
    Context& c = script.scene().context();
    if (!isWebLink(url)) {
        if (c.log != nullptr)
            c.log->debug("link not opened: \"" + printable(url) + "\" is not an http(s) address (" +
                         script.entity().path() + ")");
        return false;
    }
    if (c.device == nullptr) return false;
    c.device->openUrl(url);
    return true;
}

}  // namespace pimpo
