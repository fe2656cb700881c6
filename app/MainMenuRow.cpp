/*
 * Scrolls a row of children by moving their parent's anchored x between two limits worked out
 * afresh from the current layout. range() measures the active children and gives the limits and
 * page size, update() applies them every frame and switches the arrows, and Next() and Previous()
 * pick a target that slideTo() tweens to. They share offset, which holds the target rather than
 * the position on screen.
 */
#include "app/MainMenuRow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {
constexpr float kSnap = 0.5f;  // canvas units: closer than this counts as at the end
}

void MenuRow::describe(TypeBuilder<MenuRow>& t) {
    t.name("MenuRow")
        .field("viewport", &MenuRow::viewport)
        .field("content", &MenuRow::content)
        .field("previous", &MenuRow::previous)
        .field("next", &MenuRow::next)
        .field("duration", &MenuRow::duration)
        .internal("offset", &MenuRow::offset)
        .operation("Next", &MenuRow::Next)
        .operation("Previous", &MenuRow::Previous);
}

MenuRow::Range MenuRow::range() const {
    Range r;
    const UiRect* view = viewport.get();
    const UiRect* row = content.get();
    if (view == nullptr || row == nullptr) return r;
    // In the content's frame at offset 0 the window is the content's own rectangle.
    const float left = row->rectMin().x, right = left + row->size().x;
    float first = 0, last = 0, pitch = 0;
    bool any = false;
    const HorizontalLayout* layout = row->entity().get<HorizontalLayout>();
    for (const Entity* child : row->entity().children()) {
        const UiRect* c = child->get<UiRect>();
        if (c == nullptr || !child->activeSelf()) continue;
        const float x0 = child->localPosition().x + c->rectMin().x;
        const float x1 = x0 + c->size().x;
        if (!any) {
            first = x0;
            last = x1;
            // The first active child sets the pitch for the whole row, so paging by whole buttons
            // needs buttons of equal width.
            pitch = c->size().x + (layout ? layout->spacing : 0);
            any = true;
        }
        first = std::min(first, x0);
        last = std::max(last, x1);
    }
    if (!any || last - first <= right - left + kSnap) return r;
    const float padLeft = layout ? layout->paddingLeft : 0;
    const float padRight = layout ? layout->paddingRight : 0;
    // Example: a window from -300 to 300, no padding, five buttons of 200 with spacing 20, lying
    // from -540 to 540. high is -300 + 540 = 240 and low is 300 - 540 = -240. The pitch is 220 and
    // floor(600 / 220) = 2, so a page is 440.
    r.high = left + padLeft - first;
    r.low = right - padRight - last;
    r.scrolls = true;
    const float whole = std::floor((right - left) / std::max(pitch, 1.0f));
    r.page = std::max(1.0f, whole) * pitch;
    return r;
}

void MenuRow::update() {
    UiRect* row = content.get();
    if (row == nullptr) return;
    const Range r = range();
    if (!r.scrolls) {
        if (offset != 0 || row->anchoredPosition().x != 0) {
            offset = 0;
            row->setAnchoredPosition({0, row->anchoredPosition().y});
        }
    } else if (!placed_ || offset > r.high || offset < r.low) {
        // The first page at the start; a window that grew or shrank keeps the row in range.
        offset = placed_ ? std::clamp(offset, r.low, r.high) : r.high;
        row->setAnchoredPosition({offset, row->anchoredPosition().y});
    }
    placed_ = true;
    if (Entity* e = previous.get()) e->setActive(r.scrolls && offset < r.high - kSnap);
    if (Entity* e = next.get()) e->setActive(r.scrolls && offset > r.low + kSnap);
}

void MenuRow::slideTo(float target) {
    UiRect* row = content.get();
    if (row == nullptr) return;
    // Set before the tween has run, so a second press during a slide pages on from the target.
    offset = target;
    moveAnchored(content, {target, row->anchoredPosition().y}, duration);
}

void MenuRow::Next() {
    const Range r = range();
    // In the example in range(), 240 goes to -200, and the next press would give -640 but is held
    // at -240.
    if (r.scrolls) slideTo(std::max(r.low, offset - r.page));
}

void MenuRow::Previous() {
    const Range r = range();
    if (r.scrolls) slideTo(std::min(r.high, offset + r.page));
}

}  // namespace pimpo
