/*
 * Plays the part of an advertising service with timers and local pictures. Each advert kind has a
 * slot that goes from None to Loading, then to Loaded or Failed, and a failed slot loads again
 * after a wait. step() advances these timers and the full-screen advert, then delivers the
 * callbacks that the other methods only queue. pointer() decides whether a press belongs to an
 * advert, and overlay() gives a snapshot of what is up. The banner has two flags, wanted by the
 * game and actually visible, because it can be asked for before it has loaded.
 */
#include "platform/ads/LocalAds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/Context.h"
#include "platform/core/InputState.h"
#include "platform/core/Log.h"

namespace pimpo {

using nlohmann::json;

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Banner:
            return "banner";
        case AdKind::NonSkippable:
            return "nonSkippable";
    }
    return "?";
}

const char* bannerPositionName(BannerPosition p) {
    return p == BannerPosition::Top ? "top" : "bottom";
}

// Reads the list leniently: a missing or malformed file gives an empty catalogue, and keys that
// are not arrays or entries that are not strings are skipped. Adverts can still load and show
// then, only with an empty picture name.
AdCatalogue AdCatalogue::load(const std::string& contentRoot, const Log* log) {
    AdCatalogue c;
    const std::filesystem::path file = std::filesystem::path(contentRoot) / "ads" / "ads.json";
    std::ifstream in(file);
    // With exceptions turned off, a syntax error yields a discarded value, which fails the object
    // test just as the null of a missing file does.
    const json j = in ? json::parse(in, nullptr, false) : json();
    if (!j.is_object()) {
        if (log) log->debug("ads: no house adverts (" + file.string() + " missing or not JSON)");
        return c;
    }
    auto list = [&](const char* name, std::vector<std::string>& out) {
        if (!j.contains(name) || !j[name].is_array()) return;
        for (const json& e : j[name])
            if (e.is_string()) out.push_back(e.get<std::string>());
    };
    list("banners", c.banners);
    list("interstitials", c.interstitials);
    list("videoFrames", c.videoFrames);
    // A rate that is not above 0 is ignored, so the catalogue keeps the one it began with.
    if (j.contains("videoFps") && j["videoFps"].is_number() && j["videoFps"].get<float>() > 0)
        c.videoFps = j["videoFps"].get<float>();
    return c;
}

LocalAds::LocalAds(Online online, AdCatalogue catalogue, AdsTimings timings)
    : online_(std::move(online)), catalogue_(std::move(catalogue)), timings_(timings) {}

void LocalAds::record(json entry) const {
    if (!recorder_) return;
    // Every entry about an advert says under which consent it happened.
    if (entry.contains("ad") && !entry.contains("consent")) entry["consent"] = consent_;
    recorder_(entry);
}

void LocalAds::setTesting(bool on) {
    record({{"op", "testing"}, {"value", on}});
}

void LocalAds::disableLocationPermissionCheck() {
    record({{"op", "permissionCheck"}, {"check", "location"}, {"value", false}});
}

void LocalAds::disableWriteExternalStoragePermissionCheck() {
    record({{"op", "permissionCheck"}, {"check", "externalStorage"}, {"value", false}});
}

// Can be called again: slots that are loading or loaded keep their state, while a failed one
// starts at once without waiting for its retry. Consent is stored before the loads begin because
// startLoad() records it.
void LocalAds::initialize(const std::string& appKey, AdKinds kinds, bool consent) {
    appKey_ = appKey;
    consent_ = consent;
    kinds_ = kinds;
    initialized_ = true;
    json names = json::array();
    for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::NonSkippable})
        if (kinds.has(k)) names.push_back(adKindName(k));
    record({{"op", "init"}, {"appKey", appKey}, {"kinds", names}, {"consent", consent}});
    for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::NonSkippable}) {
        const LoadState s = slot(k).state;
        if (kinds.has(k) && (s == LoadState::None || s == LoadState::Failed)) startLoad(k);
    }
}

void LocalAds::setListener(AdKind kind, AdsListener* listener) {
    slot(kind).listener = listener;
}

void LocalAds::removeListener(AdsListener* listener) {
    for (Slot& s : slots_)
        if (s.listener == listener) s.listener = nullptr;
}

// Loading is only a wait here; step() calls finishLoad() when the timer runs out.
void LocalAds::startLoad(AdKind kind) {
    Slot& s = slot(kind);
    s.state = LoadState::Loading;
    s.timer = timings_.loadSeconds;
    record({{"op", "load"}, {"ad", adKindName(kind)}, {"consent", consent_}});
}

// Settles a load at the end of its wait. Only the connection at this moment counts: a device that
// was offline during the wait but is back now still gets its advert.
void LocalAds::finishLoad(AdKind kind) {
    Slot& s = slot(kind);
    // Without an online test the service counts as online.
    const bool online = online_ ? online_() : true;
    if (online && !s.failNext) {
        s.state = LoadState::Loaded;
        record({{"op", "loaded"}, {"ad", adKindName(kind)}});
        switch (kind) {
            case AdKind::Interstitial:
                queue(kind, [](AdsListener& l) { l.onInterstitialLoaded(false); });
                break;
            case AdKind::NonSkippable:
                queue(kind, [](AdsListener& l) { l.onNonSkippableVideoLoaded(false); });
                break;
            case AdKind::Banner:
                queue(kind, [](AdsListener& l) { l.onBannerLoaded(0, false); });
                // Completes a request made before the banner was ready. The state must already be
                // Loaded for showBanner() to go on, and its shown callback is queued behind the
                // loaded one.
                if (bannerWanted_) showBanner(bannerPosition_);
                break;
        }
        return;
    }
    record(
        {{"op", "loadFailed"}, {"ad", adKindName(kind)}, {"reason", online ? "told" : "offline"}});
    // Cleared by either kind of failure, so one failNextLoad() spoils at most one load, and an
    // offline failure uses it up too.
    s.failNext = false;
    s.state = LoadState::Failed;
    s.timer = timings_.retrySeconds;
    switch (kind) {
        case AdKind::Interstitial:
            queue(kind, [](AdsListener& l) { l.onInterstitialFailedToLoad(); });
            break;
        case AdKind::NonSkippable:
            queue(kind, [](AdsListener& l) { l.onNonSkippableVideoFailedToLoad(); });
            break;
        case AdKind::Banner:
            queue(kind, [](AdsListener& l) { l.onBannerFailedToLoad(); });
            break;
    }
}

void LocalAds::failNextLoad(AdKind kind) {
    slot(kind).failNext = true;
}

void LocalAds::queue(AdKind kind, Callback callback) {
    pending_.emplace_back(kind, std::move(callback));
}

// Goes round the list with a counter per kind: with three pictures, counts 2, 3 and 4 give entries
// 2, 0 and 1.
std::string LocalAds::nextPicture(AdKind kind) {
    const std::vector<std::string>& list =
        kind == AdKind::Banner ? catalogue_.banners : catalogue_.interstitials;
    if (list.empty()) return {};
    Slot& s = slot(kind);
    return list[s.served++ % list.size()];
}

void LocalAds::hideBanner(BannerPosition position) {
    record({{"op", "hide"}, {"ad", "banner"}, {"position", bannerPositionName(position)}});
    // A hide for the edge not in use changes nothing. The slot stays Loaded, so the next
    // showBanner() can show at once, with the next picture.
    if (bannerWanted_ && bannerPosition_ == position) bannerWanted_ = bannerVisible_ = false;
}

// Stores the wish and the edge first, so finishLoad() can complete the request later. A banner
// already up just changes its edge, with no new picture or callback.
void LocalAds::showBanner(BannerPosition position) {
    bannerWanted_ = true;
    bannerPosition_ = position;
    if (bannerVisible_ || slot(AdKind::Banner).state != LoadState::Loaded) {
        if (!bannerVisible_)
            record({{"op", "bannerWaiting"}, {"position", bannerPositionName(position)}});
        return;
    }
    bannerVisible_ = true;
    bannerPicture_ = nextPicture(AdKind::Banner);
    record({{"op", "show"},
            {"ad", "banner"},
            {"position", bannerPositionName(position)},
            {"picture", bannerPicture_},
            {"consent", consent_}});
    queue(AdKind::Banner, [](AdsListener& l) { l.onBannerShown(); });
}

// Only one full-screen advert can be up at a time; a banner is not held back by it.
bool LocalAds::canShow(AdKind kind) const {
    return initialized_ && slot(kind).state == LoadState::Loaded &&
           (kind == AdKind::Banner || !showing_.active);
}

bool LocalAds::isLoaded(AdKind kind) const {
    return slot(kind).state == LoadState::Loaded;
}

bool LocalAds::show(AdKind kind) {
    if (kind == AdKind::Banner) {
        // No position is passed here, so the last one is used again; the result is false while the
        // banner is still loading.
        showBanner(bannerPosition_);
        return bannerVisible_;
    }
    if (!canShow(kind)) {
        record({{"op", "showFailed"}, {"ad", adKindName(kind)}});
        if (kind == AdKind::Interstitial)
            queue(kind, [](AdsListener& l) { l.onInterstitialShowFailed(); });
        else
            queue(kind, [](AdsListener& l) { l.onNonSkippableVideoShowFailed(); });
        return false;
    }
    // Showing uses up the loaded advert; close() starts the next load.
    slot(kind).state = LoadState::None;
    showing_ = {true, kind, 0, false, kind == AdKind::Interstitial ? nextPicture(kind) : ""};
    record({{"op", "show"},
            {"ad", adKindName(kind)},
            {"picture", showing_.picture},
            {"consent", consent_}});
    if (kind == AdKind::Interstitial)
        queue(kind, [](AdsListener& l) { l.onInterstitialShown(); });
    else
        queue(kind, [](AdsListener& l) { l.onNonSkippableVideoShown(); });
    return true;
}

// An interstitial can be closed after a set time, a video only once step() has marked it finished.
bool LocalAds::closeable() const {
    if (!showing_.active) return false;
    if (showing_.kind == AdKind::NonSkippable) return showing_.finished;
    return showing_.elapsed >= timings_.closeAfterSeconds;
}

bool LocalAds::close() {
    if (!closeable()) return false;
    // Copied out before showing_ is reset, since the record, the callback and the reload still
    // need them.
    const AdKind kind = showing_.kind;
    const bool finished = showing_.finished;
    showing_ = {};
    record({{"op", "close"}, {"ad", adKindName(kind)}, {"finished", finished}});
    if (kind == AdKind::Interstitial)
        queue(kind, [](AdsListener& l) { l.onInterstitialClosed(); });
    else
        queue(kind, [finished](AdsListener& l) { l.onNonSkippableVideoClosed(finished); });
    // A kind left out of the latest initialize() is not loaded again.
    if (initialized_ && kinds_.has(kind)) startLoad(kind);
    return true;
}

// Runs in a fixed order: the advert on screen, the slot timers, then delivery. What the first two
// parts queue therefore goes out in the same frame.
void LocalAds::step(float seconds) {
    if (showing_.active) {
        showing_.elapsed += seconds;
        if (showing_.kind == AdKind::NonSkippable && !showing_.finished &&
            showing_.elapsed >= timings_.videoSeconds) {
            // Set once, so the record and the callback come once per video although elapsed keeps
            // growing.
            showing_.finished = true;
            record({{"op", "finished"}, {"ad", adKindName(showing_.kind)}});
            queue(AdKind::NonSkippable, [](AdsListener& l) { l.onNonSkippableVideoFinished(); });
        }
    }
    const bool online = online_ ? online_() : true;
    for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::NonSkippable}) {
        Slot& s = slot(k);
        // A full-screen advert waiting offline is dropped: its clicks could go nowhere.
        if (s.state == LoadState::Loaded && !online && k != AdKind::Banner) {
            s.state = LoadState::Failed;
            s.timer = timings_.retrySeconds;
            record({{"op", "expired"}, {"ad", adKindName(k)}});
            if (k == AdKind::Interstitial)
                queue(k, [](AdsListener& l) { l.onInterstitialExpired(); });
            else
                queue(k, [](AdsListener& l) { l.onNonSkippableVideoExpired(); });
            // The retry wait has just been set, so this frame's seconds must not be taken off it.
            continue;
        }
        if (s.state != LoadState::Loading && s.state != LoadState::Failed) continue;
        // One timer serves both the load and the retry wait. A wait of 1 s in steps of 0.4 s ends
        // on the third frame at -0.2, and the excess is not carried over.
        s.timer -= seconds;
        if (s.timer > 0) continue;
        if (s.state == LoadState::Loading)
            finishLoad(k);
        else
            startLoad(k);
    }
    // A callback may queue more (a show from inside one): those wait for the next frame.
    std::vector<std::pair<AdKind, Callback>> due;
    // The swap also keeps the vector being looped over unchanged while a callback adds to
    // pending_.
    due.swap(pending_);
    for (auto& [kind, callback] : due) {
        // The listener is looked up at delivery, so one removed since the event, even by the
        // callback just before, is not called.
        if (AdsListener* l = slot(kind).listener) callback(*l);
    }
}

// A square in the top-right corner, as y points up. On 1920 x 1080 the side is 160 and the margin
// 40, which puts it at (1720, 880); below a height of 324 the side stays at 48.
ScreenRect LocalAds::closeButton(const Screen& screen) {
    const float side = std::max(48.0f, float(screen.height) * 160.0f / 1080.0f);
    const float margin = side * 0.25f;
    return {float(screen.width) - side - margin, float(screen.height) - side - margin, side, side};
}

// An eighth of the height in whole pixels: 1080 gives 135, so a top banner starts at y 945 and a
// bottom one at 0.
ScreenRect LocalAds::bannerStrip(const Screen& screen, BannerPosition position) {
    const float h = std::round(float(screen.height) / 8.0f);
    return {0, position == BannerPosition::Top ? float(screen.height) - h : 0, float(screen.width),
            h};
}

std::optional<ScreenRect> LocalAds::bannerRoom(const Screen& screen) const {
    // A wish made before initialize(), or without the banner among its kinds, reserves no strip.
    if (!bannerWanted_ || !initialized_ || !kinds_.banner) return {};
    return bannerStrip(screen, bannerPosition_);
}

bool LocalAds::pointer(const InputState& input, const Screen& screen) {
    if (showing_.active) {
        if (input.pointerPressed) {
            // Until the advert may be closed, a press on the button's place counts as a click on
            // an interstitial like any other. On a video, presses that do not close it do nothing.
            if (closeable() && closeButton(screen).contains(input.pointerPosition)) {
                close();
            } else if (showing_.kind == AdKind::Interstitial) {
                record({{"op", "clicked"}, {"ad", "interstitial"}});
                queue(AdKind::Interstitial, [](AdsListener& l) { l.onInterstitialClicked(); });
            }
        }
        // The press that closes the advert may still be held afterwards; this keeps it from the
        // scene in the following frames.
        capturing_ = input.pointerHeld;
        return true;
    }
    if (capturing_) {
        // The frame of the release is still captured, so the scene does not see the end of a press
        // whose start it was not given.
        capturing_ = input.pointerHeld && !input.pointerReleased;
        return true;
    }
    if (input.pointerPressed && bannerVisible_ &&
        bannerStrip(screen, bannerPosition_).contains(input.pointerPosition)) {
        record({{"op", "clicked"}, {"ad", "banner"}});
        queue(AdKind::Banner, [](AdsListener& l) { l.onBannerClicked(); });
        capturing_ = input.pointerHeld && !input.pointerReleased;
        return true;
    }
    return false;
}

AdOverlay LocalAds::overlay() const {
    AdOverlay o;
    o.banner = bannerVisible_;
    o.bannerPosition = bannerPosition_;
    o.bannerPicture = bannerPicture_;
    if (!showing_.active) return o;
    o.fullscreen = true;
    o.kind = showing_.kind;
    o.closeButton = closeable();
    if (showing_.kind == AdKind::Interstitial) {
        o.picture = showing_.picture;
    } else {
        const auto& frames = catalogue_.videoFrames;
        if (!frames.empty()) {
            // At 10 pictures a second, 2.35 s gives n = 23; with 8 pictures that is index 7, so
            // the sequence repeats as long as the video is up.
            const auto n = static_cast<size_t>(showing_.elapsed * catalogue_.videoFps);
            o.picture = frames[n % frames.size()];
        }
        // Rounded up, so 0.8 s left still shows 1. The small subtraction absorbs float error:
        // 5.00005 s left shows 5, not 6. The lower bound holds 0 while a finished video waits to
        // be closed.
        o.countdown = std::max(0, int(std::ceil(timings_.videoSeconds - showing_.elapsed - 1e-4f)));
    }
    return o;
}

}  // namespace pimpo
