/*
 * Fades a row of star images in and out by routine and opens the store page when the device is
 * online. A press stores the star, its alpha, its row and its place in shared fields. Both
 * routines read those fields again on each step, so a release depends on the press before it. The
 * Manager found in awake supplies the store address.
 */
#include "services/RateUs.h"

#include "app/SettingsKeys.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/io/SettingsStore.h"
#include "platform/media/ClipPlayer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "services/Manager.h"
#include "services/OpenLink.h"

namespace pimpo {

namespace {
constexpr float kFadeSeconds = 0.3f;
}

void RateUs::describe(TypeBuilder<RateUs>& t) {
    t.name("RateUs")
        .internal("star", &RateUs::star)
        .internal("startAlpha", &RateUs::startAlpha)
        .internal("parent", &RateUs::parent)
        .internal("starIndex", &RateUs::starIndex)
        .field("internetLoaded", &RateUs::internetLoaded)
        .field("internetNotLoaded", &RateUs::internetNotLoaded)
        .internal("manager", &RateUs::manager)
        .operation("RateUsStars", &RateUs::RateUsStars)
        .operation("RateUsStarsUp", &RateUs::RateUsStarsUp)
        .operation("RateUsLink", &RateUs::RateUsLink)
        .operation("offRateUs", &RateUs::offRateUs);
}

void RateUs::awake() {
    manager = Ref<Manager>(findManager(scene()));
}

void RateUs::RateUsStars() {
    star = selectedElement(scene());
    Entity* s = star.get();
    // With nothing selected the values of the previous press stay and no routine starts.
    if (s == nullptr) return;
    if (const Image* image = s->get<Image>()) startAlpha = image->color.a;
    // A number of stars, not an index: the third star has siblingIndex 2, so starIndex is 3 and
    // the routines visit children 0, 1 and 2.
    starIndex = s->siblingIndex() + 1;
    parent = EntityRef(s->parent());
    startRoutine(startAnim());
}

Routine RateUs::startAnim() {
    for (int x = 0; x < starIndex; ++x) {
        // Resolved again after each wait, since the row can be destroyed while the routine is
        // suspended.
        Entity* row = parent.get();
        Entity* child = row != nullptr ? row->child(x) : nullptr;
        if (child != nullptr) {
            fade(Ref<Image>(child->get<Image>()), 1, kFadeSeconds);
            if (x == starIndex - 1) {
                if (ClipPlayer* clip = child->get<ClipPlayer>()) clip->play();
            }
        }
        co_await nextFrame();
    }
}

void RateUs::RateUsStarsUp() {
    startRoutine(stopAnim());
}

// Before the first press starIndex is 0, so the loop has nothing to do.
Routine RateUs::stopAnim() {
    for (int x = 0; x < starIndex; ++x) {
        Entity* row = parent.get();
        Entity* child = row != nullptr ? row->child(x) : nullptr;
        if (child != nullptr) fade(Ref<Image>(child->get<Image>()), startAlpha, kFadeSeconds);
        co_await nextFrame();
    }
}

void RateUs::RateUsLink() {
    if (context().device == nullptr || !context().device->reachable()) {
        internetNotLoaded.invoke();
        return;
    }
    if (const Manager* m = manager.get()) openLink(*this, m->ANDROID_RATE_US);
    internetLoaded.invoke();
}

void RateUs::offRateUs() {
    if (context().settings != nullptr) context().settings->writeInt(keys::deleterateus, 1);
}

}  // namespace pimpo
