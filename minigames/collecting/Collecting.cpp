/*
 * Runs the round from choosing the goal to the last dropped fruit. start draws the goal index `x`;
 * update holds until the wait is over and `Play` is set, then runs the countdown and starts Inst
 * once. Inst rewrites the template `fruit` before each copy, and the tag it writes there is what
 * Basket later tests.
 */
#include "minigames/collecting/Collecting.h"

#include <cmath>

#include "platform/core/Context.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void Collecting::describe(TypeBuilder<Collecting>& t) {
    t.name("Collecting")
        .internal("once", &Collecting::once)
        .internal("Play", &Collecting::Play)
        .field("txt", &Collecting::txt)
        .field("timeAfterActive", &Collecting::timeAfterActive)
        .field("txtCount", &Collecting::txtCount)
        .field("enableAudio", &Collecting::enableAudio)
        .field("audioTimer", &Collecting::audioTimer)
        .field("neededSprites", &Collecting::neededSprites)
        .field("allFruits", &Collecting::allFruits)
        .field("allSprites", &Collecting::allSprites)
        .field("instantTime", &Collecting::instantTime)
        .field("fruitTag", &Collecting::fruitTag)
        .field("addGlowName", &Collecting::addGlowName)
        .internal("x", &Collecting::x)
        .internal("a", &Collecting::a)
        .internal("smth", &Collecting::smth)
        .field("fruit", &Collecting::fruit)
        .field("fill", &Collecting::fill)
        .field("minusX", &Collecting::minusX)
        .field("plusX", &Collecting::plusX)
        .internal("rand", &Collecting::rand);
}

// Cuts after the last slash, then drops a ".png" ending only if something stands before it:
// "a/b.png" gives "b", while ".png" alone stays as it is.
std::string spriteName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
        name.resize(name.size() - 4);
    return name;
}

void Collecting::start() {
    // The result is used directly as an index, so the draw must leave out its upper bound, the
    // list size. With an empty list `x` is never used.
    x = context().random->range(0, int(neededSprites.size()));
    if (neededSprites.empty()) {
        debugLog("Collecting on " + entity().path() + ": neededSprites is empty, no goal fruit");
    } else {
        for (const Ref<Image>& picture : allFruits) {
            if (Image* i = picture.get()) i->sprite = neededSprites[size_t(x)];
        }
    }
    // The label shows the count rounded down and stops at 1, so the extra second gives the first
    // number its full time: 3 becomes 4 and reads 3, 2, 1. A configured 0 becomes 1 and skips the
    // countdown.
    txtCount += 1;
}

void Collecting::update() {
    timeAfterActive -= time().deltaTime;
    // The wait runs down even before the basket is moved, so after a late first drag the countdown
    // starts at once.
    if (timeAfterActive > 0 || !Play) return;
    if (txtCount > 1) {
        if (Text* label = txt.get()) {
            // Started once and left to run: restarting it every frame would hold its first frame.
            if (auto* clip = label->entity().get<ClipPlayer>(); clip && !clip->isPlaying())
                clip->play();
            txtCount -= time().deltaTime;
            label->text = std::to_string(int(std::floor(txtCount)));
            if (enableAudio) {
                if (AudioSource* s = audioTimer.get();
                    s && !s->isPlaying() && s->oneShotsPlaying() == 0)
                    s->playOneShot(0.7f);
            }
        }
    }
    // Not an else, so the frame that brings the count to 1 or below goes straight on to the
    // dropping. The count stays there and this branch is entered again on later frames; `once`
    // keeps a second Routine from starting.
    if (txtCount <= 1) {
        if (Text* label = txt.get()) scene().destroy(label);
        if (once) {
            once = false;
            startRoutine(Inst());
        }
    }
}

Routine Collecting::Inst() {
    for (;;) {
        // Tested before each drop, so a bar that fills during the pause stops the next fruit.
        if (const Image* bar = fill.get(); bar && bar->fillAmount >= 0.95f) co_return;
        ++smth;
        Entity* t = fruit.get();
        if (t != nullptr && !neededSprites.empty()) {
            Image* picture = t->get<Image>();
            const std::string& goal = neededSprites[size_t(x)];
            // `smth` was raised just above, so drops 1 and 2 are random and drops 3, 6 and 9 show
            // the goal.
            if (smth % 3 != 0) {
                if (!allSprites.empty()) {
                    a = context().random->range(0, int(allSprites.size()));
                    if (picture) picture->sprite = allSprites[size_t(a)];
                    // With goal "fruit_apple" and `addGlowName` "_glow", only a picture named
                    // "fruit_apple_glow" is right. The tag is written in both cases because the
                    // template still carries the one from the previous drop.
                    t->setTag(spriteName(allSprites[size_t(a)]) == spriteName(goal) + addGlowName
                                  ? fruitTag
                                  : std::string());
                }
            } else {
                if (picture) picture->sprite = goal;
                t->setTag(fruitTag);
            }
            rand = context().random->range(minusX, plusX);
            if (UiRect* r = t->get<UiRect>())
                r->setAnchoredPosition({rand, r->anchoredPosition().y});
            scene().instantiate(*t, &entity());
        }
        // The pause stands outside the check above, so a missing template does not leave the loop
        // running without one.
        co_await seconds(instantTime);
    }
}

}  // namespace pimpo
