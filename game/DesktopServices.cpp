/*
 * Builds the desktop's adverts, notifications and analytics from the engine's own device,
 * settings, log and content folder, then gives all three to it in one call. Analytics stays null
 * when no file path can be derived from the settings file.
 */
#include "game/DesktopServices.h"

#include "game/Engine.h"
#include "platform/ads/DesktopAds.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/notify/DesktopNotifications.h"

namespace pimpo {

void installDesktopServices(Engine& engine) {
    const Device& device = engine.device();
    const Log* log = &engine.log();
    auto ads = std::make_unique<DesktopAds>(device, engine.contentRoot(), log);
    auto notifications = std::make_unique<DesktopNotifications>(
        engine.settings(), log, engine.contentRoot() / "sprites" / "services", device.now());
    std::unique_ptr<AnalyticsService> analytics;
    const std::filesystem::path file = DesktopAnalytics::defaultPath(engine.settings().file());
    if (!file.empty()) {
        analytics = std::make_unique<DesktopAnalytics>(file, device, log);
    } else {
        engine.log().debug("analytics: no settings folder, so no events are recorded");
    }
    // The device and log used above belong to the engine, which declares them before its services
    // and so destroys them later.
    engine.setServices(std::move(ads), std::move(notifications), std::move(analytics));
}

}  // namespace pimpo
