#pragma once
// AdsManager: the game's side of the advertising service in a scene that shows adverts.
//  - Before its first frame it initialises the service with the Manager's application key, the
//    kinds interstitial, banner and non-skippable video, and the player's consent (the key
//    "request" is 1), then sets this scene's banner: off, top or bottom.
//  - Interstitial(delay) shows a loaded interstitial after `delay` seconds (the main menu calls
//    it through a Ref<AdsManager>).
//  - Video buttons: interface buttons tagged "AdButton" with an Image, a CanvasGroup and a first
//    child, the badge, active while the button is locked. The scene binds NonSkip(delay) to the
//    button's press: the badge goes, the video starts after `delay`, and the scene's further
//    bindings (ActiveWhenNonSkippableLoaded, ...) open what the button guards.
//  - Every frame, the connectivity pass: online, every "AdButton" (inactive ones included) takes
//    the pointer at full alpha and `internetConnectionLoaded` fires; offline, they are dimmed to
//    half alpha, not interactable, and `internetConnectionFailed` fires.
// The service's answers arrive on the frame loop. Delays are seconds of scaled game time.
#include <string>

#include "platform/ads/AdsService.h"
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Manager;

class AdsManager : public Script, public AdsListener {
public:
    std::string APP_KEY;              // internal: from the Manager
    bool request = false;             // internal: the consent given to the service
    EntityRef selected;               // internal: the "AdButton" pressed last
    bool nonSkippableLoaded = false;  // a video has been scheduled in this scene
    bool BANNER_TOP = false;
    bool BANNER_BOTTOM = false;  // not read: the bottom is taken whenever BANNER_TOP is off
    bool OFF_BANNER = false;
    EventList internetConnectionLoaded;  // every frame while online
    EventList internetConnectionFailed;  // every frame while offline
    Ref<Manager> manager;                // internal

    void Interstitial(float delay);
    void NonSkip(float delay);
    void NonSkipCanvasLock(float delay);
    void ShowInterstitial();
    void ShowNonSkippable();
    void ShowBannerTop();
    void ShowBannerBottom();
    void DestroyWhenNonSkippableLoaded(EntityRef entity);
    void OffWhenNonSkippableLoaded(EntityRef entity);
    void ActiveWhenNonSkippableLoaded(EntityRef entity);
    void DestroyThis();
    // Authoring time: every "AdButton" enabled as if a video had loaded.
    void NonSkippableEnabledSimulation();

    static void describe(TypeBuilder<AdsManager>& t);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void onNonSkippableVideoLoaded(bool precache) override;
    void onNonSkippableVideoFailedToLoad() override;

    // The tag of the video buttons.
    static constexpr const char* kAdButtonTag = "AdButton";

private:
    AdsService* ads() const;
    // Receives-pointer, alpha and interactable of every "AdButton"; `pointer` and `interactable`
    // are left as they are when not given.
    void setAdButtons(float alpha, int pointer, int interactable) const;
};

}  // namespace pimpo
