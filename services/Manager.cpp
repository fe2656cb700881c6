/*
 * Keeps the per-platform keys on one entity, marks it to outlive scene loads and lets other code
 * look it up through findManager.
 */
#include "services/Manager.h"

#include "platform/core/Scene.h"

namespace pimpo {

void adKeys::describe(TypeBuilder<adKeys>& t) {
    t.name("adKeys").field("android", &adKeys::android).field("ios", &adKeys::ios);
}

void rate::describe(TypeBuilder<rate>& t) {
    t.name("rate").field("android", &rate::android).field("ios", &rate::ios);
}

void Manager::describe(TypeBuilder<Manager>& t) {
    t.name("Manager")
        .field("adKeys", &Manager::adKeys)
        .field("rateUs", &Manager::rateUs)
        .field("ANDROID_APP_KEY", &Manager::ANDROID_APP_KEY)
        .field("IOS_APP_KEY", &Manager::IOS_APP_KEY)
        .field("ANDROID_RATE_US", &Manager::ANDROID_RATE_US)
        .field("IOS_RATE_US", &Manager::IOS_RATE_US)
        .operation("Apply", &Manager::Apply);
}

void Manager::awake() {
    scene().keepAcrossLoads(&entity());
}

void Manager::Apply() {
    // Overwrites the four applied fields, so a value typed straight into one of them is lost
    // unless the record holds it too.
    ANDROID_APP_KEY = adKeys.android;
    IOS_APP_KEY = adKeys.ios;
    ANDROID_RATE_US = rateUs.android;
    IOS_RATE_US = rateUs.ios;
}

Manager* findManager(const Scene& scene) {
    const auto all = scene.findAll<Manager>();
    // With several Managers loaded, the front of findAll's result wins.
    return all.empty() ? nullptr : all.front();
}

}  // namespace pimpo
