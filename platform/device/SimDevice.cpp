/*
 * Stores requested URLs in memory and launches nothing.
 */
#include "platform/device/SimDevice.h"

namespace pimpo {

void SimDevice::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    // Calling an unset observer would throw std::bad_function_call.
    if (urlObserver_) urlObserver_(url);
}

}  // namespace pimpo
