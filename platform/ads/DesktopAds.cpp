/*
 * Sets up LocalAds for the desktop: the device tells whether loads can succeed, the content folder
 * supplies the catalogue, and the log, if there is one, receives each recorded entry.
 */
#include "platform/ads/DesktopAds.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace pimpo {

DesktopAds::DesktopAds(const Device& device, const std::filesystem::path& contentRoot,
                       const Log* log, AdsTimings timings)
    : LocalAds([&device] { return device.reachable(); },
               AdCatalogue::load(contentRoot.string(), log), timings) {
    if (log != nullptr)
        setRecorder([log](const nlohmann::json& entry) { log->debug("ads: " + entry.dump()); });
}

}  // namespace pimpo
