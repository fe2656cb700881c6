#pragma once
// LocalAds: the advertising service's state machine, run on this machine. Both providers share
// it: the desktop one shows our own house adverts (content/ads/) over the scene, the simulator's
// records every request and answer in the trace.
//
// Each kind loads for `loadSeconds` after initialise and again after each show; a load fails
// while the device is offline (or when told to) and is retried `retrySeconds` later. A banner
// asked for before it has loaded appears once it has. An interstitial gets its close button
// `closeAfterSeconds` after it appears; a non-skippable video plays `videoSeconds` with a
// countdown and has no close button until it ends. A loaded interstitial or video expires when
// the device goes offline (and loads again once it is back), so offline nothing full-screen
// can be shown. Times are unscaled seconds of the frame loop:
// the game's own time keeps running under a full-screen advert, only its pointer input stops.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/core/Math.h"

namespace pimpo {

class Log;

struct AdsTimings {
    float loadSeconds = 1;
    float retrySeconds = 5;
    float closeAfterSeconds = 2;
    float videoSeconds = 5;
};

// The house adverts: content-relative PNG paths. Any list may be empty (a plain panel is drawn).
struct AdCatalogue {
    std::vector<std::string> banners;
    std::vector<std::string> interstitials;
    std::vector<std::string> videoFrames;  // played in order, `videoFps` a second, looping
    float videoFps = 4;

    // content/ads/ads.json; a missing or bad file gives an empty catalogue and one log line.
    static AdCatalogue load(const std::string& contentRoot, const Log* log);
};

// What is on screen now.
struct AdOverlay {
    bool banner = false;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    std::string bannerPicture;
    bool fullscreen = false;
    AdKind kind = AdKind::Interstitial;
    std::string picture;       // the interstitial, or the video's current frame
    bool closeButton = false;  // the close button is up
    int countdown = 0;         // a video: whole seconds left, rounded up (0 once it ended)
};

class LocalAds : public AdsService {
public:
    using Online = std::function<bool()>;
    // Every request and answer, as a trace entry {"op": ..., "ad": ..., "consent": ...}.
    using Recorder = std::function<void(const nlohmann::json&)>;

    explicit LocalAds(Online online, AdCatalogue catalogue = {}, AdsTimings timings = {});

    void setTesting(bool on) override;
    void disableLocationPermissionCheck() override;
    void disableWriteExternalStoragePermissionCheck() override;
    void initialize(const std::string& appKey, AdKinds kinds, bool consent) override;
    void setListener(AdKind kind, AdsListener* listener) override;
    void removeListener(AdsListener* listener) override;
    void hideBanner(BannerPosition position) override;
    void showBanner(BannerPosition position) override;
    bool show(AdKind kind) override;
    bool canShow(AdKind kind) const override;
    bool isLoaded(AdKind kind) const override;
    void step(float seconds) override;
    bool coversScreen() const override { return showing_.active; }
    bool pointer(const InputState& input, const Screen& screen) override;
    std::optional<ScreenRect> bannerRoom(const Screen& screen) const override;

    void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }
    // The next load of `kind` that finishes fails, online or not.
    void failNextLoad(AdKind kind);
    // Presses the close button of the full-screen advert; false when it has none (yet).
    bool close();

    AdOverlay overlay() const;
    bool initialized() const { return initialized_; }
    bool consent() const { return consent_; }
    const std::string& appKey() const { return appKey_; }

    // Where the controls are, in screen pixels: the close button in the top right corner of a
    // full-screen advert (160 reference pixels of a 1080-pixel height, at least 48 pixels), and
    // the banner strip (an eighth of the height, the full width).
    static ScreenRect closeButton(const Screen& screen);
    static ScreenRect bannerStrip(const Screen& screen, BannerPosition position);

private:
    enum class LoadState { None, Loading, Loaded, Failed };
    struct Slot {
        LoadState state = LoadState::None;
        float timer = 0;
        bool failNext = false;
        AdsListener* listener = nullptr;
        size_t served = 0;  // pictures shown so far, for the rotation
    };
    struct Showing {
        bool active = false;
        AdKind kind = AdKind::Interstitial;
        float elapsed = 0;
        bool finished = false;  // a video ran to its end
        std::string picture;
    };
    using Callback = std::function<void(AdsListener&)>;

    Slot& slot(AdKind k) { return slots_[static_cast<int>(k)]; }
    const Slot& slot(AdKind k) const { return slots_[static_cast<int>(k)]; }
    void startLoad(AdKind kind);
    void finishLoad(AdKind kind);
    void queue(AdKind kind, Callback callback);
    void record(nlohmann::json entry) const;
    std::string nextPicture(AdKind kind);
    bool closeable() const;

    Online online_;
    AdCatalogue catalogue_;
    AdsTimings timings_;
    Recorder recorder_;
    Slot slots_[3];
    bool initialized_ = false;
    bool consent_ = false;
    std::string appKey_;
    AdKinds kinds_;
    bool bannerWanted_ = false;
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    std::string bannerPicture_;
    Showing showing_;
    bool capturing_ = false;  // a press that began on an advert, followed until released
    std::vector<std::pair<AdKind, Callback>> pending_;
};

}  // namespace pimpo
