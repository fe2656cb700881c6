/*
 * Offers the player one promoted app at a time and remembers those already followed. On start it
 * picks the first entry whose name is not marked in the settings and counts the start; on a due
 * count Promo runs after a delay, Link marks the entry and passes the address on, and Exit plays
 * the end animations. EachPromo reads the same kind of mark to remove its own entity.
 */
#include "services/PromoAd.h"

#include "app/SettingsKeys.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/io/SettingsStore.h"
#include "sequencing/AnimationPro.h"
#include "services/OpenLink.h"

namespace pimpo {

namespace {

constexpr float kPromoDelay = 1.0f;

void callByName(Entity* e, const char* name) {
    if (e == nullptr) return;
    if (AnimationPro* a = e->get<AnimationPro>()) a->CallByName(name);
}

}  // namespace

void PromoAd::describe(TypeBuilder<PromoAd>& t) {
    t.name("PromoAd")
        .field("afterTimes", &PromoAd::afterTimes)
        .field("bg", &PromoAd::bg)
        .field("useAnalytics", &PromoAd::useAnalytics)
        .field("startEvent", &PromoAd::startEvent)
        .field("clickedEvent", &PromoAd::clickedEvent)
        .field("promos", &PromoAd::promos)
        .internal("index", &PromoAd::index)
        .internal("count", &PromoAd::count)
        .internal("nol", &PromoAd::nol)
        .operation("Promo", &PromoAd::Promo)
        .operation("Link", &PromoAd::Link)
        .operation("Exit", &PromoAd::Exit);
}

void PromoAd::start() {
    SettingsStore* settings = context().settings;
    if (settings == nullptr) return;
    for (size_t i = 0; i < promos.size(); ++i) {
        const Entity* e = promos[i].get();
        if (e == nullptr) continue;  // a removed entry offers nothing
        // The entity's name is the settings key that Link writes, so renaming an entry puts it on
        // offer again.
        if (settings->readInt(e->name()) != 1) {
            index = int(i);
            debugLog("nawel");
            nol = false;
            break;
        }
        nol = true;
    }
    count = settings->readInt(keys::promoCount) + 1;
    settings->writeInt(keys::promoCount, count);
    if (nol) return;
    // An afterTimes of 0 turns the offer off and keeps the modulo from dividing by zero. With
    // afterTimes 3 and a stored 5, count becomes 6 and the promo is scheduled; at 7 it is not.
    if (afterTimes != 0 && count % afterTimes == 0) invoke("Promo", kPromoDelay);
    debugLog("nol");
}

Entity* PromoAd::entry() const {
    if (index < 0 || size_t(index) >= promos.size()) return nullptr;
    return promos[size_t(index)].get();
}

void PromoAd::send(const std::string& name) const {
    if (useAnalytics && context().analytics != nullptr) context().analytics->send(name);
}

void PromoAd::Promo() {
    send(startEvent);
    callByName(bg.get(), "start");
    if (Entity* e = entry()) {
        e->setActive(true);
        callByName(e, "start");
    }
}

void PromoAd::Link(std::string url) {
    send(clickedEvent);
    const Entity* e = entry();
    // Offline, the mark is not written, so the entry is still on offer at a later start.
    if (e != nullptr && context().device != nullptr && context().device->reachable() &&
        context().settings != nullptr)
        context().settings->writeInt(e->name(), 1);
    openLink(*this, url);
}

void PromoAd::Exit() {
    callByName(bg.get(), "end");
    callByName(entry(), "end");
}

void EachPromo::describe(TypeBuilder<EachPromo>& t) {
    t.name("EachPromo");
}

void EachPromo::awake() {
    // Matches a mark written by Link only if this entity bears the same name as the promo entry.
    if (context().settings != nullptr && context().settings->readInt(entity().name()) == 1)
        scene().destroy(&entity());
}

}  // namespace pimpo
