#pragma once
// AdsService: the advertising service the game talks to. The game initialises it with an
// application key, the advert kinds it uses and the player's consent, shows a banner at the top
// or bottom, shows interstitials and non-skippable videos, and hears back through an AdsListener.
//
// Every callback is delivered on the frame loop, from step(), never from inside a call of the
// game: a Script may show, hide or destroy itself in any callback.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace pimpo {

struct InputState;
struct Screen;

// A rectangle in screen pixels, origin bottom-left, y up.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

enum class AdKind { Interstitial, Banner, NonSkippable };
const char* adKindName(AdKind kind);  // "interstitial", "banner", "nonSkippable"

enum class BannerPosition { Top, Bottom };
const char* bannerPositionName(BannerPosition p);  // "top", "bottom"

// A set of advert kinds.
struct AdKinds {
    bool interstitial = false;
    bool banner = false;
    bool nonSkippable = false;
    bool has(AdKind k) const {
        return k == AdKind::Interstitial ? interstitial
               : k == AdKind::Banner     ? banner
                                         : nonSkippable;
    }
    static AdKinds all() { return {true, true, true}; }
};

// What the game hears. Defaults do nothing.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void onInterstitialLoaded(bool /*precache*/) {}
    virtual void onInterstitialFailedToLoad() {}
    virtual void onInterstitialShowFailed() {}
    virtual void onInterstitialShown() {}
    virtual void onInterstitialClosed() {}
    virtual void onInterstitialClicked() {}
    virtual void onInterstitialExpired() {}
    virtual void onNonSkippableVideoLoaded(bool /*precache*/) {}
    virtual void onNonSkippableVideoFailedToLoad() {}
    virtual void onNonSkippableVideoShowFailed() {}
    virtual void onNonSkippableVideoShown() {}
    virtual void onNonSkippableVideoFinished() {}
    virtual void onNonSkippableVideoClosed(bool /*finished*/) {}
    virtual void onNonSkippableVideoExpired() {}
    virtual void onBannerLoaded(int /*height*/, bool /*precache*/) {}
    virtual void onBannerFailedToLoad() {}
    virtual void onBannerShown() {}
    virtual void onBannerClicked() {}
    virtual void onBannerExpired() {}
};

class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void setTesting(bool on) = 0;
    virtual void disableLocationPermissionCheck() = 0;
    virtual void disableWriteExternalStoragePermissionCheck() = 0;
    // Starts loading every kind of `kinds` that is not loaded yet. `consent` goes with every
    // request made from now on, until the next initialise.
    virtual void initialize(const std::string& appKey, AdKinds kinds, bool consent) = 0;
    // One listener per kind; null clears. The listener must clear itself before it dies.
    virtual void setListener(AdKind kind, AdsListener* listener) = 0;
    // Clears `listener` wherever it is registered.
    virtual void removeListener(AdsListener* listener) = 0;

    virtual void hideBanner(BannerPosition position) = 0;
    virtual void showBanner(BannerPosition position) = 0;
    // False when nothing is loaded to show (the show-failed callback follows on the frame loop).
    virtual bool show(AdKind kind) = 0;
    virtual bool canShow(AdKind kind) const = 0;
    virtual bool isLoaded(AdKind kind) const = 0;

    // The frame loop: `seconds` of unscaled time passed. Timers advance and callbacks go out.
    virtual void step(float seconds) = 0;
    // A full-screen advert is up: the scene below gets no pointer input.
    virtual bool coversScreen() const = 0;
    // This frame's pointer (screen pixels) meets the adverts first: the close button, a tap on
    // the banner or the picture. True when the pointer belongs to an advert this frame, so the
    // scene must not see it: always while a full-screen advert is up, and for a press that
    // began on the banner until it is released.
    virtual bool pointer(const InputState& input, const Screen& screen) = 0;
    // The strip a banner has on `screen` from the moment it is asked for until it is hidden,
    // shown or still loading: the engine keeps the scene out of it. None without a banner.
    virtual std::optional<ScreenRect> bannerRoom(const Screen& /*screen*/) const { return {}; }
};

}  // namespace pimpo
