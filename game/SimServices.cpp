/*
 * Builds simulated adverts, notifications and analytics from JSON input, reports what they do to
 * one callback and lets scripted events act on them. create owns the three services at first and
 * also keeps plain pointers to them; giveTo moves ownership to an engine, and attach and apply go
 * on through the pointers. The engine must therefore outlive later calls to those two, and this
 * object must outlive the recorders that attach installs.
 */
#include "game/SimServices.h"

#include "game/Engine.h"
#include "platform/ads/SimAds.h"
#include "platform/analytics/SimAnalytics.h"
#include "platform/device/SimDevice.h"
#include "platform/notify/SimNotifications.h"

namespace pimpo {

using nlohmann::json;

namespace {

// Names are compared with adKindName, so the spelling is kept in one place. out is written only on
// a match, and a value that is not a string is refused before get could throw.
bool adKindOf(const json& j, AdKind& out) {
    if (!j.is_string()) return false;
    const std::string name = j.get<std::string>();
    for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::NonSkippable}) {
        if (name == adKindName(k)) {
            out = k;
            return true;
        }
    }
    return false;
}

}  // namespace

SimServices::SimServices() = default;
SimServices::~SimServices() = default;

std::unique_ptr<SimServices> SimServices::create(const json& input, const SimDevice& device,
                                                 const std::filesystem::path& contentRoot,
                                                 std::string& error) {
    auto s = std::make_unique<SimServices>();
    AdsTimings timings;
    // Collected first, because the SimAds they apply to is built only after the timings have been
    // checked.
    std::vector<AdKind> failing;
    if (input.contains("ads")) {
        const json& a = input["ads"];
        if (!a.is_object()) return error = "simulator input: /ads must be an object", nullptr;
        // A missing key succeeds and leaves the default timing in place. A wrong type or negative
        // number fails with the key's path in the error, such as /ads/loadSeconds.
        auto seconds = [&](const char* name, float& out) {
            if (!a.contains(name)) return true;
            if (!a[name].is_number() || a[name].get<float>() < 0) {
                error = std::string("simulator input: /ads/") + name +
                        " must be a number of seconds, 0 or more";
                return false;
            }
            out = a[name].get<float>();
            return true;
        };
        // The chain stops at the first bad value, so the error names that one.
        if (!seconds("loadSeconds", timings.loadSeconds) ||
            !seconds("retrySeconds", timings.retrySeconds) ||
            !seconds("closeAfterSeconds", timings.closeAfterSeconds) ||
            !seconds("videoSeconds", timings.videoSeconds))
            return nullptr;
        if (a.contains("failLoads")) {
            if (!a["failLoads"].is_array())
                return error = "simulator input: /ads/failLoads must be a list of advert kinds",
                       nullptr;
            for (const json& k : a["failLoads"]) {
                AdKind kind{};
                if (!adKindOf(k, kind))
                    return error = "simulator input: /ads/failLoads: \"" + k.dump() +
                                   "\" is not interstitial, banner or nonSkippable",
                           nullptr;
                failing.push_back(kind);
            }
        }
    }
    s->ownAds_ =
        std::make_unique<SimAds>(device, AdCatalogue::load(contentRoot.string(), nullptr), timings);
    // An entry listed twice is passed on twice, one call for each.
    for (AdKind k : failing) s->ownAds_->failNextLoad(k);
    s->ownNotifications_ = std::make_unique<SimNotifications>();
    // Reading a key from a const json requires it to exist, so contains is asked at both levels
    // first.
    if (input.contains("notifications") && input["notifications"].contains("openedWith")) {
        const json& o = input["notifications"]["openedWith"];
        if (!o.is_object())
            return error = "simulator input: /notifications/openedWith must be an object", nullptr;
        ReceivedNotification n;
        // Absent fields take the defaults given here: {"id": 7} alone yields id 7 with empty
        // title, text and channel.
        n.id = o.value("id", 0);
        n.notification.title = o.value("title", std::string());
        n.notification.text = o.value("text", std::string());
        n.channel = o.value("channel", std::string());
        s->ownNotifications_->setOpenedWith(n);
    }
    s->ownAnalytics_ = std::make_unique<SimAnalytics>();
    // Taken while the owners still hold the objects; moving a unique_ptr later leaves the object
    // at the same address.
    s->ads_ = s->ownAds_.get();
    s->notifications_ = s->ownNotifications_.get();
    s->analytics_ = s->ownAnalytics_.get();
    return s;
}

void SimServices::giveTo(Engine& engine) {
    // Meant for one call: the owners are null afterwards, so a second would replace the engine's
    // services with nulls.
    engine.setServices(std::move(ownAds_), std::move(ownNotifications_), std::move(ownAnalytics_));
}

void SimServices::attach(Record record) {
    // The recorders capture this and call record_ without testing it, so they need a real callback
    // and this object must not be destroyed while they can still fire.
    record_ = std::move(record);
    ads_->setRecorder([this](const json& e) {
        // The entry arrives const, so a copy is tagged with the kind that tells the services'
        // records apart.
        json entry = e;
        entry["kind"] = "ad";
        record_(std::move(entry));
    });
    notifications_->setRecorder([this](const json& e) {
        json entry = e;
        entry["kind"] = "notify";
        record_(std::move(entry));
    });
    analytics_->setRecorder([this](const std::string& name) {
        record_({{"kind", "analytics"}, {"name", name}});
    });
}

// The result tells whether the event's name is known here, not whether it worked. A known event
// that fails still returns true and records an error line; an unknown name returns false and
// changes nothing.
bool SimServices::apply(const json& e) {
    const std::string what = e.value("do", std::string());
    if (what == "adClose") {
        // close runs whether or not a recorder is attached; only the report depends on record_.
        if (!ads_->close() && record_)
            record_({{"kind", "error"}, {"line", "adClose: no advert with a close button is up"}});
        return true;
    }
    if (what == "adFailLoad") {
        AdKind kind{};
        if (!e.contains("value") || !adKindOf(e["value"], kind)) {
            if (record_)
                record_({{"kind", "error"},
                         {"line",
                          "adFailLoad needs a \"value\": interstitial, banner or "
                          "nonSkippable"}});
            return true;
        }
        ads_->failNextLoad(kind);
        return true;
    }
    if (what == "notification") {
        // The one posted with this id (the last one posted without a value), as if it arrived.
        const auto& list = notifications_->scheduled();
        const LocalNotifications::Scheduled* found = nullptr;
        if (e.contains("value") && e["value"].is_number_integer()) {
            // The loop does not stop at a match, so among equal ids the one latest in the list
            // wins. A value that is not an integer is treated as no value and picks the last
            // entry.
            for (const auto& s : list)
                if (s.id == e["value"].get<int>()) found = &s;
        } else if (!list.empty()) {
            found = &list.back();
        }
        if (found == nullptr) {
            if (record_)
                record_({{"kind", "error"}, {"line", "notification: no such notification posted"}});
            return true;
        }
        const ReceivedNotification n{found->id, found->notification, found->channel};
        // Recorded before delivery, so this line comes ahead of anything recorded as a result of
        // it.
        if (record_) record_({{"kind", "notify"}, {"op", "received"}, {"id", n.id}});
        notifications_->deliver(n);
        return true;
    }
    return false;
}

}  // namespace pimpo
