#include "platform/ui/HorizontalLayout.h"

#include <algorithm>
#include <bit>

#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

// The scene's layout passes, in the tween phase. Added after the tween runner, so a pass sees the
// sizes and positions the tweens of the frame set.
class LayoutPass final : public SceneSystem {
public:
    FramePhase phase() const override { return FramePhase::Tweens; }

    void step(Scene&) override {
        // By index: nothing a pass does enables or disables a layout, but stay safe if it did.
        for (size_t i = 0; i < layouts_.size(); ++i) {
            if (HorizontalLayout* l = layouts_[i].get()) l->refresh();
        }
        std::erase_if(layouts_, [](const Ref<HorizontalLayout>& l) { return !l; });
    }

    void add(HorizontalLayout& layout) { layouts_.emplace_back(&layout); }
    void remove(HorizontalLayout& layout) {
        const Ref<HorizontalLayout> gone(&layout);
        std::erase(layouts_, gone);
    }

private:
    std::vector<Ref<HorizontalLayout>> layouts_;  // enabled on an active entity
};

LayoutPass& layoutPass(Scene& scene) {
    if (auto* pass = scene.system<LayoutPass>()) return *pass;
    tweens(scene);  // the runner first, so the pass follows it in the phase
    auto made = std::make_unique<LayoutPass>();
    LayoutPass& pass = *made;
    scene.addSystem(std::move(made));
    return pass;
}

// A child on its way out already gives up its room, so the gap closes in the frame it goes.
UiRect* placedRect(const Entity& child) {
    return child.activeSelf() && !child.removalPending() ? child.get<UiRect>() : nullptr;
}

uint32_t bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

}  // namespace

void HorizontalLayout::describe(TypeBuilder<HorizontalLayout>& t) {
    t.name("HorizontalLayout")
        .field("spacing", &HorizontalLayout::spacing)
        .field("paddingLeft", &HorizontalLayout::paddingLeft)
        .field("paddingRight", &HorizontalLayout::paddingRight)
        .field("paddingTop", &HorizontalLayout::paddingTop)
        .field("paddingBottom", &HorizontalLayout::paddingBottom)
        .field("childAlignment", &HorizontalLayout::childAlignment);
}

void HorizontalLayout::onEnable() {
    if (!registered_) {
        layoutPass(scene()).add(*this);
        registered_ = true;
    }
    layoutNow();
}

void HorizontalLayout::onDisable() {
    if (!registered_) return;
    if (auto* pass = scene().system<LayoutPass>()) pass->remove(*this);
    registered_ = false;
}

void HorizontalLayout::onDestroy() {
    onDisable();
}

void HorizontalLayout::signature(std::vector<uint32_t>& out) const {
    out.clear();
    for (float v : {spacing, paddingLeft, paddingRight, paddingTop, paddingBottom, childAlignment.x,
                    childAlignment.y})
        out.push_back(bits(v));
    if (const UiRect* own = entity().get<UiRect>()) {
        const Vec2 s = own->size();
        for (float v : {s.x, s.y, own->pivot.x, own->pivot.y}) out.push_back(bits(v));
    }
    for (const Entity* child : entity().children()) {
        const UiRect* r = placedRect(*child);
        if (r == nullptr) continue;
        const Vec2 s = r->size();
        out.push_back(child->id().index);
        out.push_back(child->id().generation);
        for (float v : {s.x, s.y, r->pivot.x, r->pivot.y}) out.push_back(bits(v));
    }
}

void HorizontalLayout::refresh() {
    signature(current_);
    if (!dirty_ && current_ == placed_) return;
    layoutNow();
}

void HorizontalLayout::layoutNow() {
    dirty_ = false;
    signature(placed_);
    const UiRect* own = entity().get<UiRect>();
    const Vec2 size = own ? own->size() : Vec2{0, 0};
    const Vec2 pivot = own ? own->pivot : Vec2{0.5f, 0.5f};
    // The room inside the padding, in the layout's local space.
    const float left = -pivot.x * size.x + paddingLeft;
    const float bottom = -pivot.y * size.y + paddingBottom;
    const float roomWidth = size.x - paddingLeft - paddingRight;
    const float roomHeight = size.y - paddingBottom - paddingTop;

    float rowWidth = 0;
    int placed = 0;
    for (const Entity* child : entity().children()) {
        if (const UiRect* r = placedRect(*child)) {
            rowWidth += r->size().x;
            ++placed;
        }
    }
    if (placed == 0) return;
    rowWidth += spacing * float(placed - 1);

    float x = left + (roomWidth - rowWidth) * childAlignment.x;  // left edge of the next child
    for (Entity* child : entity().children()) {
        const UiRect* r = placedRect(*child);
        if (r == nullptr) continue;
        const Vec2 s = r->size();
        const float y = bottom + (roomHeight - s.y) * childAlignment.y;  // its lower edge
        const Vec3 old = child->localPosition();
        child->setLocalPosition({x + r->pivot.x * s.x, y + r->pivot.y * s.y, old.z});
        x += s.x + spacing;
    }
}

}  // namespace pimpo
