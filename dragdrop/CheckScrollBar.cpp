/*
 * Ticks checklist entries, scrolling the tray first when the entry lies beyond a reference entry.
 * A scroll is two tween sequences started together: one moves the content and ticks on completion,
 * the other waits and brings it back. The content's resting x must be captured in start before any
 * scroll, since each return goes to it.
 */
#include "dragdrop/CheckScrollBar.h"

#include <limits>

#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

constexpr float kStayInView = 0.4f;  // seconds the ticked item stays in place before the return
constexpr float kReturn = 0.2f;      // seconds of the scroll back

UiRect* rectOf(const Entity* e) {
    return e ? e->get<UiRect>() : nullptr;
}

}  // namespace

void CheckScrollBar::describe(TypeBuilder<CheckScrollBar>& t) {
    t.name("CheckScrollBar")
        .field("objects", &CheckScrollBar::objects)
        .field("whichObjPos", &CheckScrollBar::whichObjPos)
        .field("durationObj", &CheckScrollBar::durationObj)
        .atLeast(0)
        .internal("objectsInitialPos", &CheckScrollBar::objectsInitialPos)
        .internal("distance", &CheckScrollBar::distance)
        .internal("objectsDistance", &CheckScrollBar::objectsDistance)
        .internal("ind", &CheckScrollBar::ind)
        .operation("ScrollBarMove", &CheckScrollBar::ScrollBarMove)
        .operation("ActiveCheckMark", &CheckScrollBar::ActiveCheckMark);
}

void CheckScrollBar::start() {
    // 1-based as configured; the lowest int has no 0-based counterpart and stays as it is.
    if (whichObjPos > std::numeric_limits<int>::min()) whichObjPos -= 1;
    if (const UiRect* content = rectOf(objects.get()))
        objectsInitialPos = content->anchoredPosition().x;
}

void CheckScrollBar::ScrollBarMove(int index) {
    ind = index;
    Entity* content = objects.get();
    if (content == nullptr) return;
    // With a configured value of 4, start leaves 3, so items 0 to 3 are ticked at once and item 4
    // is the first to scroll.
    if (whichObjPos >= index) {
        ActiveCheckMark();
        return;
    }
    UiRect* contentRect = rectOf(content);
    const UiRect* item = rectOf(content->child(index));
    const UiRect* reference = rectOf(content->child(whichObjPos));
    if (contentRect == nullptr || item == nullptr || reference == nullptr) {
        // Nowhere to scroll to (no reference item, or items without rectangles): the child still
        // sees the tick.
        ActiveCheckMark();
        return;
    }
    distance = item->anchoredPosition().x - reference->anchoredPosition().x;
    const Vec2 from = contentRect->anchoredPosition();
    // An item at x 500 and a reference at 200 give a distance of 300, so content at -50 moves to
    // -350.
    objectsDistance = from.x - distance;
    // The index is captured by value because a later call may overwrite `ind` before this scroll
    // arrives; the Ref covers this Script being gone by then.
    sequence(scene())
        .append(moveAnchored(contentRect, {objectsDistance, from.y}, durationObj))
        .onComplete([self = Ref<CheckScrollBar>(this), index] {
            if (self) self->showCheckMark(index);
        });
    // Runs beside the first sequence, so its wait includes the scroll time: with durationObj 0.5
    // the return starts at 0.9 s. It targets the stored resting x, as from.x may be a mid-scroll
    // position when calls overlap.
    sequence(scene())
        .appendInterval(durationObj + kStayInView)
        .append(moveAnchored(contentRect, {objectsInitialPos, from.y}, kReturn));
}

void CheckScrollBar::ActiveCheckMark() {
    showCheckMark(ind);
}

void CheckScrollBar::showCheckMark(int item) const {
    const Entity* content = objects.get();
    const Entity* entry = content ? content->child(item) : nullptr;
    if (Entity* mark = entry ? entry->child(0) : nullptr) mark->setActive(true);
}

}  // namespace pimpo
