/*
 * Carries out the single moves that the piece scripts string together, from following the pointer
 * to landing on an outline. The functions hold no state of their own and check the references they
 * need before changing anything, so a false result means the piece is as it was. Tweens started
 * here outlive the call, which is why they are given Refs instead of raw pointers.
 */
#include "dragdrop/DragSteps.h"

#include <cmath>

#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/media/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/PointerPlacement.h"
#include "platform/ui/UiRect.h"

namespace pimpo::dragSteps {

bool followPointer(Entity& piece, const Ref<Canvas>& canvas, float indentY) {
    const Canvas* c = canvas.get();
    const InputState* input = piece.scene().context().input;
    if (c == nullptr || input == nullptr) return false;
    piece.setWorldPosition(pointerPlacement(*c, input->pointerPosition, indentY));
    return true;
}

bool reparent(Entity& piece, const EntityRef& parent) {
    Entity* p = parent.get();
    if (p == nullptr) return false;
    piece.setParent(p, true);
    return true;
}

Vec3 localEulerFor(const Entity& piece, Vec3 worldEuler) {
    const Entity* parent = piece.parent();
    if (parent == nullptr) return worldEuler;
    const Quat p = parent->worldRotation();
    constexpr float kTurned = 1e-6f;
    // A unit quaternion with x, y and z near 0 is no turn, whatever the sign of w. Returning the
    // input skips the trip through a quaternion, which could give the same angle in another form,
    // such as -10 for 350, and change the path of a numeric rotation.
    if (std::fabs(p.x) < kTurned && std::fabs(p.y) < kTurned && std::fabs(p.z) < kTurned)
        return worldEuler;
    // Takes the parent's turn out of the wanted one: for a parent at 90 degrees about z and a
    // world angle of 120, the result is 30.
    return (p.inverse() * Quat::fromEuler(worldEuler)).toEuler();
}

void disablePointer(Entity& piece) {
    if (auto* input = piece.get<PointerInput>()) input->setEnabled(false);
    if (auto* button = piece.get<Button>()) button->setEnabled(false);
}

bool growTowards(const Ref<UiRect>& rect, const Ref<UiRect>& outline, float factor) {
    UiRect* r = rect.get();
    const UiRect* o = outline.get();
    if (r == nullptr || o == nullptr) return false;
    const float t = factor > 1 ? 1 : factor;
    r->sizeDelta = r->sizeDelta + (o->sizeDelta - r->sizeDelta) * t;
    return true;
}

bool backToTray(Entity& piece, const EntityRef& scroll, const Ref<UiRect>& rect, Vec2 traySize) {
    // Past this check scroll is known to resolve, which the unguarded scroll.get() below relies
    // on.
    if (!reparent(piece, scroll)) return false;
    piece.setAsFirstSibling();
    if (UiRect* r = rect.get()) r->sizeDelta = traySize;
    // Even when neither the order nor the size changed, the piece is put back into its slot.
    if (auto* layout = scroll.get()->get<HorizontalLayout>()) layout->setDirty();
    return true;
}

bool slideOntoOutline(Entity& piece, const Ref<UiRect>& outline, const Ref<ParticleSystem>& part,
                      const std::string& sprite, float seconds) {
    const UiRect* o = outline.get();
    if (o == nullptr) return false;
    const Vec2 landing = o->anchoredPosition();
    TweenSequence slide =
        sequence(piece.scene())
            .append(moveAnchored(Ref<UiRect>(piece.get<UiRect>()), landing, seconds));
    if (ParticleSystem* p = part.get()) {
        if (auto* at = p->entity().get<UiRect>()) at->setAnchoredPosition(landing);
    }
    // Captured by value and tested again in play, as the particle system can be gone when the
    // slide ends.
    slide.onComplete([part] { play(part); });
    if (auto* image = piece.get<Image>()) image->sprite = sprite;
    return true;
}

void play(const Ref<ParticleSystem>& part) {
    if (ParticleSystem* p = part.get()) p->play();
}

}  // namespace pimpo::dragSteps
