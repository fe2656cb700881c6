/*
 * Runs the services in a fixed order: adverts advance and claim the pointer first, then the
 * Context's input is chosen, then notifications and analytics are polled.
 */
#include "platform/ads/ServicesSystem.h"

#include "platform/ads/AdsService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/device/Device.h"
#include "platform/notify/NotificationService.h"

namespace pimpo {

void ServicesSystem::step(Scene& scene) {
    Context& c = scene.context();
    taken_ = false;
    if (c.ads != nullptr) {
        c.ads->step(scene.time().unscaledDeltaTime);
        if (input_ != nullptr && c.screen != nullptr) taken_ = c.ads->pointer(*input_, *c.screen);
    }
    if (taken_) {
        // A blank state hides every other press and key; the pointer's position and keyRDown still
        // pass through.
        withheld_ = InputState{};
        withheld_.pointerPosition = input_->pointerPosition;
        withheld_.keyRDown = input_->keyRDown;
        c.input = &withheld_;
    } else if (input_ != nullptr) {
        c.input = input_;
    }
    if (c.notifications != nullptr && c.device != nullptr) c.notifications->poll(c.device->now());
    if (c.analytics != nullptr) c.analytics->poll();
}

}  // namespace pimpo
