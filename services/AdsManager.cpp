/*
 * Connects a scene to the advertising service: awake fetches the key, start initialises the
 * service with it and subscribes this script, and update then sets the video buttons by
 * connectivity every frame. Showing an advert on request takes two steps, a readiness test and a
 * delayed call of the matching Show method. A scheduled video also raises nonSkippableLoaded, on
 * which the three WhenNonSkippableLoaded operations depend. With no service no advert is shown,
 * while the connectivity pass still runs.
 */
#include "services/AdsManager.h"

#include "app/SettingsKeys.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/io/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "services/Manager.h"

namespace pimpo {

void AdsManager::describe(TypeBuilder<AdsManager>& t) {
    t.name("AdsManager")
        .internal("APP_KEY", &AdsManager::APP_KEY)
        .internal("request", &AdsManager::request)
        .internal("selected", &AdsManager::selected)
        .field("nonSkippableLoaded", &AdsManager::nonSkippableLoaded)
        .field("BANNER_TOP", &AdsManager::BANNER_TOP)
        .field("BANNER_BOTTOM", &AdsManager::BANNER_BOTTOM)
        .field("OFF_BANNER", &AdsManager::OFF_BANNER)
        .field("internetConnectionLoaded", &AdsManager::internetConnectionLoaded)
        .field("internetConnectionFailed", &AdsManager::internetConnectionFailed)
        .internal("manager", &AdsManager::manager)
        .operation("Interstitial", &AdsManager::Interstitial)
        .operation("NonSkip", &AdsManager::NonSkip)
        .operation("NonSkipCanvasLock", &AdsManager::NonSkipCanvasLock)
        .operation("ShowInterstitial", &AdsManager::ShowInterstitial)
        .operation("ShowNonSkippable", &AdsManager::ShowNonSkippable)
        .operation("ShowBannerTop", &AdsManager::ShowBannerTop)
        .operation("ShowBannerBottom", &AdsManager::ShowBannerBottom)
        .operation("DestroyWhenNonSkippableLoaded", &AdsManager::DestroyWhenNonSkippableLoaded)
        .operation("OffWhenNonSkippableLoaded", &AdsManager::OffWhenNonSkippableLoaded)
        .operation("ActiveWhenNonSkippableLoaded", &AdsManager::ActiveWhenNonSkippableLoaded)
        .operation("DestroyThis", &AdsManager::DestroyThis)
        .operation("NonSkippableEnabledSimulation", &AdsManager::NonSkippableEnabledSimulation);
}

AdsService* AdsManager::ads() const {
    return context().ads;
}

void AdsManager::awake() {
    // Has to come before start, which passes APP_KEY on. Without a Manager in the scene the key
    // keeps the value it had.
    manager = Ref<Manager>(findManager(scene()));
    if (const Manager* m = manager.get()) APP_KEY = m->ANDROID_APP_KEY;
}

void AdsManager::start() {
    // Read before initialize because the consent goes in with that call; a missing store or any
    // value but 1 leaves request as it was.
    if (context().settings != nullptr && context().settings->readInt(keys::request) == 1)
        request = true;
    AdsService* s = ads();
    if (s == nullptr) return;
    s->setTesting(false);
    s->disableLocationPermissionCheck();
    s->disableWriteExternalStoragePermissionCheck();
    s->initialize(APP_KEY, AdKinds::all(), request);
    for (AdKind k : {AdKind::Interstitial, AdKind::NonSkippable, AdKind::Banner})
        s->setListener(k, this);
    // Both positions are cleared first, so a banner already on display at the other edge does not
    // stay beside the chosen one. With OFF_BANNER set, start shows neither.
    s->hideBanner(BannerPosition::Bottom);
    s->hideBanner(BannerPosition::Top);
    if (!OFF_BANNER) s->showBanner(BANNER_TOP ? BannerPosition::Top : BannerPosition::Bottom);
}

void AdsManager::onDestroy() {
    // The service was given this object's address as a listener and must not keep it once the
    // script is gone.
    if (AdsService* s = ads()) s->removeListener(this);
}

// For pointer and interactable, 1 turns the setting on, 0 turns it off and a negative number
// leaves it alone; alpha is written on each call. So (0.5, -1, -1) only dims, while (0.5, 0, 0)
// also blocks the press.
void AdsManager::setAdButtons(float alpha, int pointer, int interactable) const {
    for (Entity* e : scene().findAllWithTag(kAdButtonTag)) {
        if (pointer >= 0) {
            if (Image* image = e->get<Image>()) image->raycastTarget = pointer == 1;
        }
        if (CanvasGroup* group = e->get<CanvasGroup>()) {
            group->alpha = alpha;
            if (interactable >= 0) group->interactable = interactable == 1;
        }
    }
}

void AdsManager::update() {
    const bool online = context().device != nullptr && context().device->reachable();
    if (online) {
        internetConnectionLoaded.invoke();
        setAdButtons(1, 1, 1);
    } else {
        internetConnectionFailed.invoke();
        setAdButtons(0.5f, 0, 0);
    }
}

void AdsManager::Interstitial(float delay) {
    AdsService* s = ads();
    if (s != nullptr && s->isLoaded(AdKind::Interstitial)) invoke("ShowInterstitial", delay);
}

void AdsManager::NonSkip(float delay) {
    selected = selectedElement(scene());
    Entity* button = selected.get();
    Entity* badge = button != nullptr ? button->child(0) : nullptr;
    // Hiding the badge below is what makes a second press stop here, so one unlock schedules one
    // video.
    if (badge == nullptr || !badge->activeInHierarchy()) return;  // already unlocked
    AdsService* s = ads();
    if (s != nullptr && s->canShow(AdKind::NonSkippable)) {
        // Set at scheduling, before the video plays, so bindings that run after this one on the
        // same press already find it true.
        nonSkippableLoaded = true;
        invoke("ShowNonSkippable", delay);
        badge->setActive(false);
        setAdButtons(1, -1, -1);
    } else {
        setAdButtons(0.5f, -1, -1);
    }
}

// Schedules a video as NonSkip does, but looks at neither the selected element nor a badge and
// leaves the buttons as they are.
void AdsManager::NonSkipCanvasLock(float delay) {
    AdsService* s = ads();
    if (s == nullptr || !s->canShow(AdKind::NonSkippable)) return;
    nonSkippableLoaded = true;
    invoke("ShowNonSkippable", delay);
}

void AdsManager::ShowInterstitial() {
    if (AdsService* s = ads()) s->show(AdKind::Interstitial);
}

void AdsManager::ShowNonSkippable() {
    if (AdsService* s = ads()) s->show(AdKind::NonSkippable);
}

void AdsManager::ShowBannerTop() {
    if (AdsService* s = ads()) s->showBanner(BannerPosition::Top);
}

void AdsManager::ShowBannerBottom() {
    if (AdsService* s = ads()) s->showBanner(BannerPosition::Bottom);
}

// No method of this class lowers the flag again, so one scheduled video opens these three
// operations for later calls too.
void AdsManager::DestroyWhenNonSkippableLoaded(EntityRef entity) {
    if (nonSkippableLoaded) scene().destroy(entity.get());
}

void AdsManager::OffWhenNonSkippableLoaded(EntityRef entity) {
    if (Entity* e = entity.get(); e != nullptr && nonSkippableLoaded) e->setActive(false);
}

void AdsManager::ActiveWhenNonSkippableLoaded(EntityRef entity) {
    if (Entity* e = entity.get(); e != nullptr && nonSkippableLoaded) e->setActive(true);
}

void AdsManager::DestroyThis() {
    scene().destroy(this);
}

void AdsManager::NonSkippableEnabledSimulation() {
    setAdButtons(1, 1, 1);
}

void AdsManager::onNonSkippableVideoLoaded(bool) {
    setAdButtons(1, 1, 1);
}

// Only dims; the next connectivity pass in update writes the alpha again.
void AdsManager::onNonSkippableVideoFailedToLoad() {
    setAdButtons(0.5f, -1, -1);
}

}  // namespace pimpo
