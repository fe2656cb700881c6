/*
 * Drives the painting cursor and carries out what the scene's buttons ask for. update() follows
 * the pointer and stops the painting sound, while InstantBrush() copies the shared template
 * `brush`. BrushColor() changes that template's material and so sets the look of later copies;
 * ColorChange() reads the material back for the swatch, so it has to run after BrushColor().
 * canDrag gates both the following and the stamping.
 */
#include "minigames/wallpainting/WallBrush.h"

#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kArrowMove = 0.3f;  // seconds
constexpr float kSoundVolume = 0.7f;

// Slides child 0 of a tray vertically; a missing tray, child or UiRect makes it do nothing. The
// target is counted from the position at the call: content at 40 with a force of 100 heads for
// 140.
void scrollFirstChild(const EntityRef& tray, float force) {
    const Entity* t = tray.get();
    const Entity* content = t ? t->child(0) : nullptr;
    UiRect* rect = content ? content->get<UiRect>() : nullptr;
    if (rect == nullptr) return;
    const Vec2 at = rect->anchoredPosition();
    moveAnchored(rect, {at.x, at.y + force}, kArrowMove);
}

}  // namespace

void WallBrush::describe(TypeBuilder<WallBrush>& t) {
    t.name("WallBrush")
        .field("brush", &WallBrush::brush)
        .field("colorScroll", &WallBrush::colorScroll)
        .field("decorScroll", &WallBrush::decorScroll)
        .field("brushParent", &WallBrush::brushParent)
        .field("color", &WallBrush::color)
        .field("canDrag", &WallBrush::canDrag)
        .field("useAudio", &WallBrush::useAudio)
        .field("audio", &WallBrush::audio)
        .field("audioSparcle", &WallBrush::audioSparcle)
        .field("sparcle", &WallBrush::sparcle)
        .field("brushMaterial", &WallBrush::brushMaterial)
        .field("decor", &WallBrush::decor)
        .operation("InstantBrush", &WallBrush::InstantBrush)
        .operation("Clear", &WallBrush::Clear)
        .operation("Decor", &WallBrush::Decor)
        .operation("BrushColor", &WallBrush::BrushColor)
        .operation("ColorChange", &WallBrush::ColorChange)
        .operation("CanDrag", &WallBrush::CanDrag)
        .operation("ArrowColor", &WallBrush::ArrowColor)
        .operation("ArrowDecor", &WallBrush::ArrowDecor);
}

void WallBrush::update() {
    const InputState* in = context().input;
    if (canDrag && in != nullptr) {
        CircleTrigger* area = entity().get<CircleTrigger>();
        if (in->pointerHeld) {
            if (area) area->setEnabled(true);
            if (const Camera* camera = mainCamera(scene()))
                entity().setWorldPosition(camera->screenToWorld(in->pointerPosition));
        }
        // While painting is allowed, a frame without a release ends here, so the sound is stopped
        // only on release. With canDrag off or no input, the stop below is reached every frame.
        if (!in->pointerReleased) return;
        if (area) area->setEnabled(false);
    }
    if (AudioSource* a = audio.get(); useAudio && a && a->isPlaying()) a->stop();
}

void WallBrush::InstantBrush() {
    if (!canDrag) return;
    Entity* mark = brush.get();
    Entity* parent = brushParent.get();
    const UiRect* cursor = entity().get<UiRect>();
    if (mark == nullptr || parent == nullptr) return;
    // The template itself is moved before it is copied, so the new mark starts at the cursor. If
    // either side has no UiRect, the template's position is left as it is.
    if (UiRect* r = mark->get<UiRect>(); r && cursor)
        r->setAnchoredPosition(cursor->anchoredPosition());
    scene().instantiate(*mark, parent);
    // A drag can stamp many marks in a row, so a new shot begins only when the source is not
    // already playing.
    if (AudioSource* a = audio.get(); useAudio && a && !a->isPlaying())
        a->playOneShot(kSoundVolume);
}

void WallBrush::Clear() {
    Entity* parent = brushParent.get();
    if (parent == nullptr) return;
    // Removal waits for the end of the frame, so the loop sees every mark once.
    const std::vector<Entity*> marks = parent->children();
    // Sound and sparkle are triggered once per mark, so clearing an empty container gives neither.
    for (Entity* mark : marks) {
        if (AudioSource* a = audioSparcle.get()) a->play();
        if (ParticleSystem* p = sparcle.get()) {
            p->stop();  // each start begins a new burst, as a restart does
            p->play();
        }
        scene().destroy(mark);
    }
}

// Shows the entry at `index` and hides the others; an index outside the list, such as -1, hides
// them all.
void WallBrush::Decor(int index) {
    for (size_t i = 0; i < decor.size(); ++i) {
        if (Entity* e = decor[i].get()) e->setActive(int(i) == index);
    }
}

void WallBrush::BrushColor(int ColorIndex) {
    // An index outside the list keeps the current colour. The negative test comes first because
    // the cast would turn -1 into a huge size_t.
    if (ColorIndex < 0 || size_t(ColorIndex) >= brushMaterial.size()) return;
    Entity* mark = brush.get();
    if (Image* image = mark ? mark->get<Image>() : nullptr)
        image->material = brushMaterial[size_t(ColorIndex)];
}

void WallBrush::ColorChange() {
    Image* swatch = color.get();
    if (swatch == nullptr) return;
    // The swatch becomes opaque even when the template has no image to take a material from.
    swatch->color.a = 1;
    Entity* mark = brush.get();
    if (const Image* image = mark ? mark->get<Image>() : nullptr)
        swatch->material = image->material;
}

void WallBrush::CanDrag(bool can) {
    canDrag = can;
}

void WallBrush::ArrowColor(float force) {
    scrollFirstChild(colorScroll, force);
}

void WallBrush::ArrowDecor(float force) {
    scrollFirstChild(decorScroll, force);
}

}  // namespace pimpo
