/*
 * Moves the basket with the pointer and scores what touches it. start finds the UiRect that Drag
 * needs; Drag places the basket and raises `Play` on Collecting, whose update waits for it.
 * onTriggerEnter compares the other object's tag with `fruitTag` to choose between the reward and
 * the wrong-catch reaction.
 */
#include "minigames/collecting/Basket.h"

#include <algorithm>

#include "app/MainCanvas.h"
#include "minigames/collecting/Collecting.h"
#include "platform/core/Context.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "sequencing/AnimationManagerDemo.h"

namespace pimpo {

void Basket::describe(TypeBuilder<Basket>& t) {
    t.name("Basket")
        .field("Canvas_Drag", &Basket::Canvas_Drag)
        .field("playEnd", &Basket::playEnd)
        .field("mainCanvas", &Basket::mainCanvas)
        .field("maxMinusPos", &Basket::maxMinusPos)
        .field("maxPlusPos", &Basket::maxPlusPos)
        .internal("rect", &Basket::rect)
        .field("images", &Basket::images)
        .field("fruits", &Basket::fruits)
        .field("fruitTag", &Basket::fruitTag)
        .internal("x", &Basket::x)
        .field("bar", &Basket::bar)
        .field("part", &Basket::part)
        .field("audioDrop", &Basket::audioDrop)
        .field("audioParticle", &Basket::audioParticle)
        .operation("Drag", &Basket::Drag)
        .operation("ArrowFade", &Basket::ArrowFade);
}

void Basket::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
}

void Basket::Drag() {
    const Canvas* canvas = Canvas_Drag.get();
    UiRect* r = rect.get();
    if (canvas == nullptr || r == nullptr) return;
    const Entity& ce = canvas->entity();
    const Vec2 local = canvas->screenToLocal(context().input->pointerPosition, ce);
    // The basket's own height, in the canvas's frame.
    const Vec3 here = ce.inverseTransformPoint(entity().worldPosition());
    // Only x comes from the pointer, so a drag cannot lift or lower the basket.
    Vec3 world = ce.transformPoint({local.x, here.y, 0});
    // The point was built at z 0 in the canvas's frame, so the basket's own world depth is put
    // back before the move.
    world.z = entity().worldPosition().z;
    entity().setWorldPosition(world);
    Vec2 at = r->anchoredPosition();
    // The limits are anchored values, so they can be applied only after the world position is set
    // and read back. With limits -300 and 300, an anchored x of 450 becomes 300.
    if (at.x < maxMinusPos) at.x = maxMinusPos;
    if (at.x > maxPlusPos) at.x = maxPlusPos;
    r->setAnchoredPosition(at);
    if (auto* c = ce.get<Collecting>()) c->Play = true;
}

void Basket::ArrowFade(float time) {
    for (const Ref<Image>& arrow : images) fade(arrow, 0, time);
}

void Basket::onTriggerEnter(const ContactEvent& contact) {
    if (contact.other == nullptr) return;
    fade(Ref<Image>(contact.other->get<Image>()), 0, 0.1f);
    if (contact.otherTag != fruitTag) {
        if (auto* reaction = entity().get<AnimationManagerDemo>()) reaction->Play = true;
        return;
    }
    Image* b = bar.get();
    // The cap makes a full bar exactly 1, which the equality test below relies on. From an empty
    // bar, the fifth right fruit gets there.
    if (b) b->fillAmount = std::min(1.0f, b->fillAmount + 0.2f);
    if (ParticleSystem* p = part.get()) p->play();
    if (AudioSource* s = audioDrop.get()) s->play();
    if (AudioSource* s = audioParticle.get()) s->play();
    if (b && b->fillAmount == 1 && playEnd) {
        if (MainCanvas* m = mainCanvas.get()) m->endScene();
    }
    // Once `fruits` is used up, further catches still score but show nothing new. An entry whose
    // entity is gone still uses up its turn.
    if (size_t(x) < fruits.size()) {
        if (Entity* shown = fruits[size_t(x)].get()) shown->setActive(true);
        ++x;
    }
}

}  // namespace pimpo
