/*
 * Cleans spots by contact and plays the brush's poses as tweens. Drag places the brush at the
 * pointer, which brings it into contact with spots; onTriggerEnter lowers a spot's opacity or
 * removes it and counts removals in a. When that count reaches howMuch, the same method runs the
 * ending and calls Pose itself.
 */
#include "minigames/toothbrushing/Brush.h"

#include "app/MainCanvas.h"
#include "platform/core/Context.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/PointerPlacement.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void Brush::describe(TypeBuilder<Brush>& t) {
    t.name("Brush")
        .field("canvasDrag", &Brush::canvasDrag)
        .field("playEnd", &Brush::playEnd)
        .field("mainCanvas", &Brush::mainCanvas)
        .field("triggerName", &Brush::triggerName)
        .field("playParticle", &Brush::playParticle)
        .field("part", &Brush::part)
        .field("useAudio", &Brush::useAudio)
        .field("audio", &Brush::audio)
        .field("howMuch", &Brush::howMuch)
        .field("teeth", &Brush::teeth)
        .field("objectsToActive", &Brush::objectsToActive)
        .field("events", &Brush::events)
        .internal("rect", &Brush::rect)
        .internal("count", &Brush::count)
        .internal("a", &Brush::a)
        .operation("Drag", &Brush::Drag)
        .operation("Pose", &Brush::Pose);
}

void Brush::start() {
    rect = Ref<UiRect>(entity().get<UiRect>());
}

void Brush::Drag() {
    const Canvas* canvas = canvasDrag.get();
    if (canvas == nullptr) return;
    entity().setWorldPosition(pointerPlacement(*canvas, context().input->pointerPosition, 0));
}

void Brush::Pose(int x) {
    if (x < 0 || size_t(x) >= teeth.size()) return;
    const tooth& T = teeth[size_t(x)];
    const EntityRef self(&entity());
    TweenSequence s = sequence(scene());
    s.appendInterval(T.intervalTime);
    // The jump wins over the plain move, and offPosition is read only when the jump is off. With
    // offPosition set, the anchored position stays as it is while rotation, opacity and scale
    // still change.
    if (T.enableJumpAnchorPos)
        s.append(jumpAnchored(rect, T.jumpPosition.xy(), T.jumpPower, 1, T.durationDot));
    else if (!T.offPosition)
        s.append(moveAnchored(rect, T.position.xy(), T.durationDot));
    s.join(rotate(self, T.rotation, T.durationDot, RotateMode::Fast));
    s.join(fade(Ref<Image>(entity().get<Image>()), T.Fade, T.durationDot));
    s.join(scaleTo(self, {T.scale.x, T.scale.y, 0}, T.durationDot));
}

void Brush::onTriggerEnter(const ContactEvent& contact) {
    if (contact.other == nullptr || contact.otherTag != triggerName) return;
    Entity& S = *contact.other;
    Image* image = S.get<Image>();
    events.invoke();
    // The opacity lives in the spot's Image; a spot without one counts as 0 and is removed at its
    // first touch.
    const float alpha = image ? image->color.a : 0;
    if (alpha > 0) {
        // Starting at 0.25, touches leave about 0.15, 0.05 and -0.05, and the fourth touch removes
        // the spot.
        count = alpha - 0.1f;
    } else {
        count = 0;
        if (playParticle) {
            if (ParticleSystem* p = part.get()) {
                const UiRect* spot = S.get<UiRect>();
                if (UiRect* r = p->entity().get<UiRect>(); r && spot)
                    r->setAnchoredPosition(spot->anchoredPosition());
                p->play();
            }
            if (useAudio) {
                if (AudioSource* sound = audio.get()) sound->playOneShot(0.7f);
            }
        }
        scene().destroy(&S);
        ++a;
        // Equality makes the ending run once; removals beyond howMuch do not repeat it.
        if (a == howMuch) {
            if (playEnd) {
                if (MainCanvas* m = mainCanvas.get()) m->endScene();
            }
            for (const EntityRef& e : objectsToActive) {
                if (Entity* on = e.get()) on->setActive(true);
            }
            // Input goes off before the pose starts, so that dragging does not pull the brush away
            // while the tween moves it. Pose 1 is the second entry of teeth; with fewer entries
            // the brush stays where it is.
            if (auto* input = entity().get<PointerInput>()) input->setEnabled(false);
            Pose(1);
        }
    }
    // The whole colour is replaced, so a tinted spot turns white at its first touch.
    if (image) image->color = Color{1, 1, 1, count};
}

}  // namespace pimpo
