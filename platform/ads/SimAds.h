#pragma once
// SimAds: the advertising service of the simulator. The same state machine as the desktop's, on
// the simulated device's network state; the simulator traces its requests and answers as `ad`
// events and can make a load fail or press the close button (docs/simulator.md).
#include "platform/ads/LocalAds.h"

namespace pimpo {

class Device;

class SimAds final : public LocalAds {
public:
    // `device` must outlive the service.
    explicit SimAds(const Device& device, AdCatalogue catalogue = {}, AdsTimings timings = {});
};

}  // namespace pimpo
