#pragma once
// Manager: the persistent holder of the keys the services need, on an entity that survives scene
// loads: the advertising service's application key and the store page of the rate-us prompt.
// The scene carries the applied values (ANDROID_APP_KEY, ANDROID_RATE_US); `Apply` is the
// authoring-time action that copies them from the per-platform records.
#include <string>

#include "platform/core/Script.h"

namespace pimpo {

struct adKeys {
    std::string android;
    std::string ios;
    static void describe(TypeBuilder<adKeys>& t);
};

struct rate {
    std::string android;
    std::string ios;
    static void describe(TypeBuilder<rate>& t);
};

class Manager : public Script {
public:
    pimpo::adKeys adKeys;
    rate rateUs;
    std::string ANDROID_APP_KEY;  // read by AdsManager
    std::string IOS_APP_KEY;
    std::string ANDROID_RATE_US;  // the store page, read by RateUs
    std::string IOS_RATE_US;

    // Authoring time: the records' values into the four key fields.
    void Apply();

    static void describe(TypeBuilder<Manager>& t);

    void awake() override;
};

// The first Manager among the loaded entities, or null.
Manager* findManager(const Scene& scene);

}  // namespace pimpo
