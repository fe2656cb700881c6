/*
 * Builds LocalAds with a network test that asks the device at each call.
 */
#include "platform/ads/SimAds.h"

#include "platform/device/Device.h"

namespace pimpo {

SimAds::SimAds(const Device& device, AdCatalogue catalogue, AdsTimings timings)
    : LocalAds([&device] { return device.reachable(); }, std::move(catalogue), timings) {}

}  // namespace pimpo
