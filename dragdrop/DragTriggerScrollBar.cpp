/*
 * Answers tray buttons and events with small changes: a timed push of the content, new pictures,
 * entities switched on. The operations are independent, need no order and save nothing in the
 * script between calls; they work from its fields and the argument given, and step over references
 * that don't resolve.
 */
#include "dragdrop/DragTriggerScrollBar.h"

#include "platform/core/Scene.h"
#include "platform/media/ClipPlayer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kArrowMove = 0.3f;  // seconds

// Null when the image's entity has no ClipPlayer; callers test for that after setting the picture,
// so an image without a clip still changes.
ClipPlayer* clipOf(const Image& image) {
    return image.entity().get<ClipPlayer>();
}

}  // namespace

void DragTriggerScrollBar::describe(TypeBuilder<DragTriggerScrollBar>& t) {
    t.name("DragTriggerScrollBar")
        .field("sliding", &DragTriggerScrollBar::sliding)
        .field("scrollBar", &DragTriggerScrollBar::scrollBar)
        .field("onlyOneObj", &DragTriggerScrollBar::onlyOneObj)
        .field("activeObjects", &DragTriggerScrollBar::activeObjects)
        .field("change", &DragTriggerScrollBar::change)
        .field("onlyImg", &DragTriggerScrollBar::onlyImg)
        .field("playImagAnimation", &DragTriggerScrollBar::playImagAnimation)
        .operation("arrow", &DragTriggerScrollBar::arrow)
        .operation("Active", &DragTriggerScrollBar::Active)
        .operation("ChangeSprite", &DragTriggerScrollBar::ChangeSprite)
        .operation("ChangeOnlyImgSprite", &DragTriggerScrollBar::ChangeOnlyImgSprite);
}

void DragTriggerScrollBar::arrow(float force) {
    const Entity* tray = sliding.get();
    const Entity* content = tray ? tray->child(0) : nullptr;
    UiRect* rect = content ? content->get<UiRect>() : nullptr;
    if (rect == nullptr) return;
    const Vec2 at = rect->anchoredPosition();
    // The target is counted from the current y and isn't limited here to the tray's bounds: at y
    // 40, a force of 100 aims for 140 and -100 for -60.
    moveAnchored(rect, {at.x, at.y + force}, kArrowMove);
}

void DragTriggerScrollBar::Active() {
    for (const EntityRef& e : activeObjects) {
        if (Entity* target = e.get()) target->setActive(true);
    }
}

void DragTriggerScrollBar::ChangeSprite(int count) {
    for (const changesprite& record : change) {
        // Goes on to the next record instead of stopping at a match, so several records may share
        // an index; where they name the same image, the last picture stays.
        if (record.index != count) continue;
        for (const Ref<Image>& ref : record.img) {
            Image* image = ref.get();
            if (image == nullptr) continue;
            image->sprite = record.spt;
            if (!record.playImagesAnimation) continue;
            if (ClipPlayer* clip = clipOf(*image)) clip->play();
        }
    }
}

void DragTriggerScrollBar::ChangeOnlyImgSprite(std::string sprite) {
    Image* image = onlyImg.get();
    if (image == nullptr) return;
    image->sprite = std::move(sprite);
    if (!playImagAnimation) return;
    if (ClipPlayer* clip = clipOf(*image)) {
        // Stopping first makes a clip that is still running start over, whereas ChangeSprite calls
        // play alone.
        clip->stop();
        clip->play();
    }
}

}  // namespace pimpo
