/*
 * Runs a peek timer and handles taps on kittens that sit as children of the hiding places. The
 * update countdown calls Seek, which switches on the player of one random kitten; PersonClick
 * takes the selected element, grows the bar, moves the sparkle and starts a fade whose end calls
 * removeNamed. The list found_ links taps to each other, so a kitten counts once while it fades.
 * The start method must run first, as it sets both the interval and the bar share.
 */
#include "minigames/hideandseek/HideAndSeek.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"
#include "sequencing/AnimationManagerDemo.h"

namespace pimpo {

namespace {
// Both branches in PersonClick use this length, so removal comes after the same delay with or
// without a picture.
constexpr float kFadeSeconds = 1;

void setPlay(Entity* kitten, bool play) {
    if (kitten == nullptr) return;
    if (auto* player = kitten->get<AnimationManagerDemo>()) player->Play = play;
}
}  // namespace

void HideAndSeek::describe(TypeBuilder<HideAndSeek>& t) {
    t.name("HideAndSeek")
        .field("time", &HideAndSeek::time)
        .field("part", &HideAndSeek::part)
        .field("personsParents", &HideAndSeek::personsParents)
        .field("bar", &HideAndSeek::bar)
        .internal("fixtime", &HideAndSeek::fixtime)
        .internal("child", &HideAndSeek::child)
        .internal("obj", &HideAndSeek::obj)
        .internal("fillCount", &HideAndSeek::fillCount)
        .operation("Seek", &HideAndSeek::Seek)
        .operation("PersonClick", &HideAndSeek::PersonClick)
        .operation("Complete", &HideAndSeek::Complete)
        .operation("disableThisScript", &HideAndSeek::disableThisScript);
}

// The configured interval is saved here because update counts time itself down.
void HideAndSeek::start() {
    fixtime = time;
    const Entity* first = personsParents.empty() ? nullptr : personsParents.front().get();
    if (first == nullptr || first->childCount() == 0) {
        // 1 / 0 would fill the whole bar on the first find.
        fillCount = 0;
        debugLog("HideAndSeek on " + entity().path() +
                 ": the first hiding place is missing or empty, so the bar cannot fill");
        return;
    }
    // Only the first place is counted, since a find also removes the namesakes in the other
    // places. With 5 kittens there the share is 0.2, so five different finds fill the bar.
    fillCount = 1.0f / float(first->childCount());
}

void HideAndSeek::update() {
    time -= Script::time().deltaTime;
    if (time <= 0) {
        // The countdown restarts from the full interval and drops any overshoot; a configured
        // interval of 0 calls Seek on every update.
        time = fixtime;
        Seek();
    }
}

// Draws a place first and then one of its children, so a kitten in a small place is picked more
// often than one in a crowded place. If the drawn place is missing or empty, this turn passes
// without a peek.
void HideAndSeek::Seek() {
    if (personsParents.empty()) return;
    Random* random = context().random;
    if (random == nullptr) return;
    Entity* place = personsParents[size_t(random->range(0, int(personsParents.size())))].get();
    if (place == nullptr || place->childCount() == 0) return;
    Entity* kitten = place->child(random->range(0, place->childCount()));
    child = EntityRef(kitten);
    setPlay(kitten, true);
}

void HideAndSeek::PersonClick() {
    Entity* kitten = selectedElement(scene()).get();
    const EntityRef tapped(kitten);
    // A kitten tapped again while it fades out is found once: the bar does not grow again.
    const bool again = kitten && std::find(found_.begin(), found_.end(), tapped) != found_.end();
    if (Image* b = bar.get(); b && !again)
        b->fillAmount = std::min(1.0f, b->fillAmount + fillCount);
    if (kitten == nullptr) return;
    obj = tapped;
    if (!again) {
        // Entries whose kitten is already destroyed are dropped here, which keeps the list down to
        // kittens still fading.
        std::erase_if(found_, [](const EntityRef& r) { return r.get() == nullptr; });
        found_.push_back(tapped);
    }
    setPlay(kitten, false);
    if (ParticleSystem* p = part.get()) {
        Entity* place = kitten->parent();
        // The sparkle goes one level above the hiding place. As a child of the place it would be
        // counted with the kittens, and Seek could draw it.
        if (Entity* grand = place ? place->parent() : nullptr) p->entity().setParent(grand, true);
        const UiRect* from = kitten->get<UiRect>();
        if (auto* to = p->entity().get<UiRect>(); to && from)
            to->setAnchoredPosition(from->anchoredPosition());
        p->play();
    }
    Entity* picture = kitten->child(0);
    SkeletalAnimation* skeleton = picture ? picture->get<SkeletalAnimation>() : nullptr;
    TweenSequence fadeOut = sequence(scene());
    // Without a picture to fade the kittens still go when the fade would have ended.
    if (skeleton)
        fadeOut.append(fade(Ref<SkeletalAnimation>(skeleton), 0, kFadeSeconds));
    else
        fadeOut.appendInterval(kFadeSeconds);
    // Each fade removes the kittens named like its own kitten, even when another kitten was
    // tapped meanwhile: otherwise the first one would stay behind, invisible and tappable.
    fadeOut.onComplete([self = Ref<HideAndSeek>(this), name = kitten->name()] {
        // The Ref yields null when the script is gone before the fade ends, and then nothing is
        // removed.
        if (HideAndSeek* h = self.get()) h->removeNamed(name);
    });
}

// Removes the namesakes of the last tapped kitten at once, without waiting for a fade; does
// nothing when that kitten no longer exists.
void HideAndSeek::Complete() {
    if (const Entity* tapped = obj.get()) removeNamed(tapped->name());
}

void HideAndSeek::removeNamed(const std::string& name) {
    for (const EntityRef& ref : personsParents) {
        Entity* place = ref.get();
        if (place == nullptr) continue;
        for (Entity* kitten : place->children()) {
            if (kitten->name() == name) scene().destroy(kitten);
        }
    }
}

void HideAndSeek::disableThisScript() {
    setEnabled(false);
}

}  // namespace pimpo
