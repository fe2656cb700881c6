/*
 * Carries out the decorating scene's drag and button operations on the configured entities and
 * images. update keeps the `brush` cursor under the pointer, and OnDragBrush copies
 * `brushTemplate` at the cursor's place, with the material BrushColor last put on it. The
 * container passed to OnDragBrush stays in `parent`, where Trash finds the strokes to remove. The
 * other operations recolour, swap or show and hide what is already in the scene.
 */
#include "minigames/decorating/Decorate.h"

#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/PointerPlacement.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kArrowMove = 0.3f;  // seconds

// Turns a button's number into a list entry. A negative number or one past the end gives nullptr,
// on which the callers change nothing: with 3 colours, 0 to 2 are valid.
template <class T>
const T* at(const std::vector<T>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

}  // namespace

void Decorate::describe(TypeBuilder<Decorate>& t) {
    t.name("Decorate")
        .field("allCookie", &Decorate::allCookie)
        .field("scrollChoose", &Decorate::scrollChoose)
        .field("glaze", &Decorate::glaze)
        .field("colors", &Decorate::colors)
        .field("Canvas_Drag", &Decorate::Canvas_Drag)
        .field("brush", &Decorate::brush)
        .field("brushTemplate", &Decorate::brushTemplate)
        .internal("parent", &Decorate::parent)
        .field("brushMaterial", &Decorate::brushMaterial)
        .internal("brush_check", &Decorate::brush_check)
        .field("cds", &Decorate::cds)
        .field("decor", &Decorate::decor)
        .operation("OnDragBrush", &Decorate::OnDragBrush)
        .operation("OnDragDecorate", &Decorate::OnDragDecorate)
        .operation("arrow", &Decorate::arrow)
        .operation("Choose", &Decorate::Choose)
        .operation("Glaze", &Decorate::Glaze)
        .operation("BrushColor", &Decorate::BrushColor)
        .operation("Sprinkle", &Decorate::Sprinkle)
        .operation("Decoratee", &Decorate::Decoratee)
        .operation("Trash", &Decorate::Trash);
}

void Decorate::update() {
    const Canvas* canvas = Canvas_Drag.get();
    Entity* cursor = brush.get();
    if (canvas == nullptr || cursor == nullptr || context().input == nullptr) return;
    // Strokes copy their place from this cursor, so a stamp lands where the latest update put it.
    cursor->setWorldPosition(pointerPlacement(*canvas, context().input->pointerPosition, 0));
}

void Decorate::OnDragBrush(EntityRef brushParent) {
    // Stored before the glaze test, so Trash knows the container even if this drag stamps nothing.
    parent = brushParent;
    if (!brush_check) return;
    Entity* stroke = brushTemplate.get();
    Entity* into = parent.get();
    const Entity* cursor = brush.get();
    if (stroke == nullptr || into == nullptr) return;
    UiRect* r = stroke->get<UiRect>();
    const UiRect* c = cursor ? cursor->get<UiRect>() : nullptr;
    // The copy starts from the template's values, so the template has to be moved before it is
    // instantiated. Without a cursor the stroke lands where the template was left.
    if (r && c) r->setAnchoredPosition(c->anchoredPosition());
    scene().instantiate(*stroke, into);
}

void Decorate::OnDragDecorate() {
    // The operation gets no argument and moves whatever element is selected, so the dragged
    // decoration has to be the selected one.
    Entity* selected = selectedElement(scene()).get();
    const Canvas* canvas = Canvas_Drag.get();
    if (selected == nullptr || canvas == nullptr || context().input == nullptr) return;
    selected->setWorldPosition(pointerPlacement(*canvas, context().input->pointerPosition, 0));
}

void Decorate::arrow(float force) {
    for (const EntityRef& ref : scrollChoose) {
        const Entity* tray = ref.get();
        // Trays that Choose has hidden are skipped and keep their scroll position for when they
        // are opened again.
        if (tray == nullptr || !tray->activeInHierarchy()) continue;
        const Entity* content = tray->child(0);
        UiRect* rect = content ? content->get<UiRect>() : nullptr;
        if (rect == nullptr) continue;
        const Vec2 p = rect->anchoredPosition();
        // The target counts from where the content is now: at y 40, a force of 100 aims at 140.
        moveAnchored(rect, {p.x, p.y + force}, kArrowMove);
    }
}

void Decorate::Choose(EntityRef obj) {
    const Entity* chosen = obj.get();
    for (const EntityRef& ref : scrollChoose) {
        // One pass both opens the chosen tray and closes the others. An `obj` that is null or not
        // in the list closes them all.
        if (Entity* tray = ref.get()) tray->setActive(tray == chosen);
    }
}

void Decorate::Glaze(int ColorIndex) {
    const Color* c = at(colors, ColorIndex);
    if (c == nullptr) return;
    for (const Ref<Image>& ref : glaze) {
        if (Image* image = ref.get()) image->color = *c;
    }
}

void Decorate::BrushColor(int ColorIndex) {
    const MaterialRef* m = at(brushMaterial, ColorIndex);
    Entity* stroke = brushTemplate.get();
    Image* image = stroke ? stroke->get<Image>() : nullptr;
    // The material goes on the template, not on strokes already in the container, so it takes
    // effect with the next stamp.
    if (m && image) image->material = *m;
}

void Decorate::Sprinkle(int index) {
    for (const CanvasDecorateSprinkle& group : cds) {
        for (size_t j = 0; j < group.sprinkles.size(); ++j) {
            // The same number applies to each group. A group with fewer variants ends up showing
            // none, and -1 would hide them all.
            if (Entity* variant = group.sprinkles[j].get()) variant->setActive(int(j) == index);
        }
    }
}

void Decorate::Decoratee() {
    const Entity* selected = selectedElement(scene()).get();
    const Image* picked = selected ? selected->get<Image>() : nullptr;
    if (picked == nullptr) return;
    const std::string sprite = picked->sprite;  // the loop may change the picked image itself
    for (const Ref<Image>& ref : decor) {
        Image* image = ref.get();
        if (image == nullptr) continue;
        image->sprite = sprite;
        // Trash hides these entities, so they have to be switched on again for the new picture to
        // appear.
        image->entity().setActive(true);
    }
}

// Clears what was put on the cake; the brush material, the open tray and its scroll position stay
// as they are.
void Decorate::Trash() {
    for (const Ref<Image>& ref : glaze) {
        // The glaze goes to opaque white whatever tint it had when the scene opened, as no earlier
        // colour is kept.
        if (Image* image = ref.get()) image->color = Color{1, 1, 1, 1};
    }
    // Empties the container last given to OnDragBrush. Each child goes, whatever it is, so nothing
    // but strokes should be kept under it.
    if (Entity* strokes = parent.get()) {
        // Removal waits for the frame's end, so each stroke is visited once.
        const std::vector<Entity*> children = strokes->children();
        for (Entity* stroke : children) scene().destroy(stroke);
    }
    for (const Ref<Image>& ref : decor) {
        // The image keeps its old sprite while hidden; Decoratee replaces it before showing the
        // entity again.
        if (Image* image = ref.get()) image->entity().setActive(false);
    }
    for (const CanvasDecorateSprinkle& group : cds) {
        for (const EntityRef& variant : group.sprinkles) {
            if (Entity* e = variant.get()) e->setActive(false);
        }
    }
}

}  // namespace pimpo
