// The local advertising service's state machine: loading, failing offline, callbacks on the
// frame loop only, the close rules of interstitials and videos, and the consent on every request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/LocalAds.h"
#include "platform/core/Context.h"
#include "platform/core/InputState.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// Drives LocalAds through simulated frames: time passes in the steps a test makes, and the network
// is a flag owned by the fixture. Results are read from three places: the callback names gathered
// here in order, the JSON requests handed to the recorder, and the overlay state. A callback for a
// show or a close arrives in a following step, so tests step once more before reading the list.
struct Heard : AdsListener {
    std::vector<std::string> calls;
    void onInterstitialLoaded(bool) override { calls.push_back("interstitialLoaded"); }
    void onInterstitialFailedToLoad() override { calls.push_back("interstitialFailed"); }
    void onInterstitialShown() override { calls.push_back("interstitialShown"); }
    void onInterstitialClosed() override { calls.push_back("interstitialClosed"); }
    void onNonSkippableVideoLoaded(bool) override { calls.push_back("videoLoaded"); }
    void onNonSkippableVideoFailedToLoad() override { calls.push_back("videoFailed"); }
    void onNonSkippableVideoFinished() override { calls.push_back("videoFinished"); }
    void onNonSkippableVideoClosed(bool finished) override {
        calls.push_back(finished ? "videoClosedFinished" : "videoClosed");
    }
};

struct AdsFixture : ::testing::Test {
    bool online = true;
    std::vector<json> requests;
    // The lambda reads the flag each time it is asked, so a test can drop or restore the network
    // midway by assigning online.
    LocalAds ads{[this] { return online; }};
    Heard heard;
    void SetUp() override {
        ads.setRecorder([this](const json& e) { requests.push_back(e); });
        // One listener serves all three kinds, so calls holds a single sequence and the order
        // between kinds can be checked too.
        for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::NonSkippable})
            ads.setListener(k, &heard);
    }
    void run(float seconds) {
        // Adding 0.1f repeatedly drifts slightly, and the 1e-4 margin keeps that drift from adding
        // a frame: run(0.9f) makes 9 steps and run(1.1f) makes 11.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) ads.step(0.1f);
    }
    std::vector<json> ops(const std::string& op) const {
        std::vector<json> out;
        // r is const, so operator[] may not add a missing key: each recorded request has to carry
        // "op".
        for (const json& r : requests)
            if (r["op"] == op) out.push_back(r);
        return out;
    }
};

TEST_F(AdsFixture, LoadsASecondAfterInitialiseAndAnswersOnlyFromTheFrameLoop) {
    ads.initialize("key", AdKinds::all(), true);
    run(0.9f);
    EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial));
    EXPECT_TRUE(heard.calls.empty());
    // Brings the total to 1.1 s, just past the one-second load, after 0.9 s had produced nothing.
    run(0.2f);
    EXPECT_TRUE(ads.canShow(AdKind::Interstitial));
    EXPECT_TRUE(ads.canShow(AdKind::NonSkippable));
    ASSERT_TRUE(ads.show(AdKind::Interstitial));
    // Shown is heard in the next step, not inside show().
    EXPECT_EQ(heard.calls.back(), "videoLoaded");
    ads.step(0.01f);
    EXPECT_EQ(heard.calls.back(), "interstitialShown");
    EXPECT_TRUE(ads.coversScreen());
    EXPECT_FALSE(ads.canShow(AdKind::NonSkippable)) << "one full-screen advert at a time";
    // Every request carries the consent given at initialise.
    for (const json& r : ops("load")) EXPECT_EQ(r["consent"], true) << r.dump();
    EXPECT_EQ(ops("show").at(0)["consent"], true);
}

TEST_F(AdsFixture, OfflineLoadsFailAndAreRetriedUntilTheNetworkReturns) {
    online = false;
    // The flags stand for interstitial, banner and non-skippable video in that order, so only the
    // interstitial loads and the call list stays exact.
    ads.initialize("key", {true, false, false}, false);
    run(1.1f);
    EXPECT_EQ(heard.calls, std::vector<std::string>{"interstitialFailed"});
    EXPECT_FALSE(ads.show(AdKind::Interstitial));
    EXPECT_EQ(ops("loadFailed").at(0)["reason"], "offline");
    online = true;
    run(6.1f);  // the retry 5 s later, then a second of loading
    EXPECT_TRUE(ads.isLoaded(AdKind::Interstitial));
    // The failed attempt was recorded as a load as well, so the retry makes two.
    EXPECT_EQ(ops("load").size(), 2u);
}

TEST_F(AdsFixture, InterstitialClosesOnlyFromTwoSecondsAndLoadsAnotherAfterwards) {
    ads.initialize("key", {true, false, false}, false);
    run(1.1f);
    ads.show(AdKind::Interstitial);
    // 1.9 s after the show the button is still absent and close() is refused; the next run reaches
    // 2.1 s, past the limit.
    run(1.9f);
    EXPECT_FALSE(ads.overlay().closeButton);
    EXPECT_FALSE(ads.close());
    run(0.2f);
    EXPECT_TRUE(ads.overlay().closeButton);
    // A press on the close button, at the top right of a 1280x720 screen.
    const Screen screen{1280, 720};
    const ScreenRect button = LocalAds::closeButton(screen);
    InputState press;
    // The centre of the rectangle, so the press hits whatever the button's size.
    press.pointerPosition = {button.x + button.w / 2, button.y + button.h / 2};
    press.pointerPressed = press.pointerHeld = true;
    EXPECT_TRUE(ads.pointer(press, screen)) << "the press is the advert's, not the scene's";
    // The advert leaves the screen within pointer() itself; only the closed callback waits for the
    // step below.
    EXPECT_FALSE(ads.coversScreen());
    ads.step(0.01f);
    EXPECT_EQ(heard.calls.back(), "interstitialClosed");
    EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial));
    // No second initialize is needed: closing used up the advert, and its replacement is ready
    // after the usual second.
    run(1.1f);
    EXPECT_TRUE(ads.isLoaded(AdKind::Interstitial));
}

TEST_F(AdsFixture, VideoCountsDownAndHasNoCloseButtonUntilItEnds) {
    ads.initialize("key", {false, false, true}, false);
    run(1.1f);
    ads.show(AdKind::NonSkippable);
    run(0.5f);
    // The countdown fits a five-second video rounded up: 4.5 s left reads 5, and 1.5 s left reads
    // 2.
    EXPECT_EQ(ads.overlay().countdown, 5);
    run(3.0f);
    EXPECT_EQ(ads.overlay().countdown, 2);
    EXPECT_FALSE(ads.close());
    // 5.1 s into the video, so it has ended and can be closed.
    run(1.6f);
    EXPECT_TRUE(ads.overlay().closeButton);
    EXPECT_TRUE(ads.close());
    ads.step(0.01f);
    // Finished has to come before closed, and closed has to report that the video was watched to
    // its end.
    const std::vector<std::string> tail(heard.calls.end() - 2, heard.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"videoFinished", "videoClosedFinished"}));
}

TEST_F(AdsFixture, BannerAskedForEarlyAppearsOnceLoadedAndHidesOnlyAtItsPosition) {
    ads.initialize("key", {false, true, false}, false);
    // Hiding the bottom before anything is shown must not cancel the later request for the top,
    // which is remembered until the load completes.
    ads.hideBanner(BannerPosition::Bottom);
    ads.showBanner(BannerPosition::Top);
    EXPECT_FALSE(ads.overlay().banner);
    run(1.1f);
    EXPECT_TRUE(ads.overlay().banner);
    EXPECT_EQ(ads.overlay().bannerPosition, BannerPosition::Top);
    ads.hideBanner(BannerPosition::Bottom);
    EXPECT_TRUE(ads.overlay().banner);
    ads.hideBanner(BannerPosition::Top);
    EXPECT_FALSE(ads.overlay().banner);
}

TEST_F(AdsFixture, AListenerRemovedBeforeTheFrameHearsNothing) {
    ads.initialize("key", AdKinds::all(), false);
    // Makes the load fail although the network is up; the recorded reason is then "told" and not
    // "offline".
    ads.failNextLoad(AdKind::NonSkippable);
    run(0.9f);
    ads.removeListener(&heard);
    // Crosses the one-second mark with no listener left. The recorded failure below proves that
    // the load did end and that the silence is not just a load still pending.
    run(0.2f);
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_EQ(ops("loadFailed").at(0)["reason"], "told");
}

}  // namespace
}  // namespace pimpo::test
