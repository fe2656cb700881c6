/*
 * Hands each service type to the given registry, one add call per type and grouped by feature, and
 * keeps no state of its own.
 */
#include "services/RegisterServices.h"

#include "platform/core/Registry.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/Manager.h"
#include "services/MobileNotificationManager.h"
#include "services/PromoAd.h"
#include "services/RateUs.h"

namespace pimpo {

void registerServices(Registry& r) {
    // -- ads manager
    r.add<adKeys>();
    r.add<rate>();
    r.add<Manager>();
    r.add<AdsManager>();
    // -- rate-us prompt
    r.add<RateUs>();
    // -- cross-promotion
    r.add<PromoAd>();
    // A Script of its own, since it sits on the promotion entries and not on the PromoAd panel.
    r.add<EachPromo>();
    // -- reminder notifications
    r.add<NotificationChannel>();
    r.add<MobileNotificationManager>();
    r.add<MobileNotificationManageriOS>();
    // -- analytics and privacy request
    r.add<Analytics>();
    r.add<PrivacyPolicy>();
}

}  // namespace pimpo
