/*
 * Sends named usage events and decides what the privacy request shows; the two scripts share no
 * state. An event is dropped silently when the context has no analytics service.
 */
#include "services/Analytics.h"

#include "app/SettingsKeys.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Scene.h"
#include "platform/io/SettingsStore.h"

namespace pimpo {

void Analytics::describe(TypeBuilder<Analytics>& t) {
    t.name("Analytics")
        .field("start", &Analytics::sendAtStart)
        .field("name", &Analytics::name)
        .operation("CallAnalytics", &Analytics::CallAnalytics);
}

void Analytics::start() {
    if (sendAtStart) CallAnalytics(name);
}

void Analytics::CallAnalytics(std::string call) {
    if (AnalyticsService* a = context().analytics) a->send(call);
}

void PrivacyPolicy::describe(TypeBuilder<PrivacyPolicy>& t) {
    t.name("PrivacyPolicy")
        .field("CanvasPrivacy", &PrivacyPolicy::CanvasPrivacy)
        .field("restObjects", &PrivacyPolicy::restObjects);
}

void PrivacyPolicy::start() {
    // Only a stored 1 counts as consent: without a settings store, or with another value, the
    // canvas is shown and the rest hidden, so the player is asked again.
    const bool accepted =
        context().settings != nullptr && context().settings->readInt(keys::request) == 1;
    if (Entity* canvas = CanvasPrivacy.get()) canvas->setActive(!accepted);
    for (const EntityRef& r : restObjects) {
        if (Entity* e = r.get()) e->setActive(accepted);
    }
}

}  // namespace pimpo
