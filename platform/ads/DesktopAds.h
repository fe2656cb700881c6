#pragma once
// DesktopAds: the advertising service of the desktop. Our own house adverts from content/ads/
// (ads.json lists the pictures), drawn over the scene by platform/render/DrawHouseAds; loads fail
// while the device is offline. Every request and answer, with the consent flag, goes to the debug
// log as one line "ads: {...}".
#include <filesystem>

#include "platform/ads/LocalAds.h"

namespace pimpo {

class Device;
class Log;

class DesktopAds final : public LocalAds {
public:
    // `device` and `log` must outlive the service.
    DesktopAds(const Device& device, const std::filesystem::path& contentRoot, const Log* log,
               AdsTimings timings = {});
};

}  // namespace pimpo
