/*
 * Runs a countdown on the scaled frame time: start prepares two counters, and update lowers them,
 * rewrites the label and finally removes the Script. count drives the label and the end, au only
 * the tick sound, so turning the sound off leaves the timing alone.
 */
#include "app/CountWithText.h"

#include <cmath>
#include <string>

#include "platform/core/Scene.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipPlayer.h"
#include "platform/ui/Text.h"

namespace pimpo {

namespace {
constexpr float kFirstTick = 0.2f;
constexpr float kTickEvery = 1.0f;
constexpr float kEndAt = 1.1f;
}  // namespace

void CountWithText::describe(TypeBuilder<CountWithText>& t) {
    t.name("CountWithText")
        .field("play", &CountWithText::play)
        .field("txt", &CountWithText::txt)
        .field("count", &CountWithText::count)
        .field("enableAudio", &CountWithText::enableAudio)
        .field("audio", &CountWithText::audio)
        .field("endEvent", &CountWithText::endEvent)
        .internal("once", &CountWithText::once)
        .internal("au", &CountWithText::au);
}

void CountWithText::start() {
    // The extra second makes the floored value begin at N: a count of 3 becomes 4, and the first
    // frame brings it just under 4, shown as 3.
    count += 1;
    au = kFirstTick;
}

void CountWithText::update() {
    // A configured count of 0 is 1 after start and stops here, so it shows nothing and fires no
    // endEvent.
    if (!play || count <= 1) return;
    Text* label = txt.get();
    if (label == nullptr) {
        if (!told_) debugLog("CountWithText on \"" + entity().path() + "\" has no label");
        told_ = true;
        return;
    }
    if (ClipPlayer* clip = label->entity().get<ClipPlayer>(); clip && !clip->isPlaying())
        clip->play();
    const float dt = time().deltaTime;
    count -= dt;
    label->text = std::to_string(int(std::floor(count)));
    if (enableAudio) {
        au -= dt;
        if (au <= 0) {
            if (AudioSource* a = audio.get(); a && !a->isPlaying()) a->play();
            au = kTickEvery;
        }
    }
    // With frames shorter than 0.1 s the count ends between 1.0 and 1.1, so the label finishes on
    // 1 without showing 0.
    if (count <= kEndAt && once) {
        once = false;
        scene().destroy(this);
        endEvent.invoke();
    }
}

}  // namespace pimpo
