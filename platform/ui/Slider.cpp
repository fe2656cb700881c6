#include "platform/ui/Slider.h"

#include "platform/core/Scene.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.name("Slider")
        .field("fill", &Slider::fill)
        .property("value", &Slider::value, &Slider::setValue);
}

void Slider::setValue(float v) {
    value_ = v >= 0 ? clamp01(v) : 0;  // NaN reads as empty
    if (!attached()) return;
    if (Entity* f = fill.get()) {
        if (auto* r = f->get<UiRect>()) {
            // The local position is the rectangle's truth: keep the anchored position so the
            // fill stays pinned to its left anchor instead of growing around its old centre.
            const Vec2 anchored = r->anchoredPosition();
            r->anchorMax.x = value_;
            r->setAnchoredPosition(anchored);
        }
    }
}

}  // namespace pimpo
