// Every scene of the build at the window shapes players have: 4:3, 16:9, 21:9 and a phone held
// upright. Each is drawn offscreen, and every element a child can press (a Button or a
// PointerInput, active and visible) must lie wholly on screen. The scene list is the build's own,
// so scenes added later are held to the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/io/BuildList.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

struct Box {
    float x0, y0, x1, y1;  // screen pixels, origin bottom-left
    bool empty() const { return !(x1 > x0) || !(y1 > y0); }
};

Box intersect(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The element's rectangle on screen (its corners' bounding box), through its canvas's camera.
bool screenBox(const Entity& e, Box& out) {
    const Canvas* canvas = rootCanvasOf(e);
    const Camera* camera = canvas ? canvas->worldCamera() : nullptr;
    const UiRect* r = e.get<UiRect>();
    if (camera == nullptr || r == nullptr) return false;
    const Vec2 lo = r->rectMin(), hi = r->rectMin() + r->size();
    out = {1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 c : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        const Vec2 p = camera->worldToScreen(e.transformPoint({c.x, c.y, 0}));
        out = {std::min(out.x0, p.x), std::min(out.y0, p.y), std::max(out.x1, p.x),
               std::max(out.y1, p.y)};
    }
    return true;
}

bool interactive(const Entity& e) {
    auto on = [](const Component* c) { return c && c->isActiveAndEnabled(); };
    return on(e.get<Button>()) || on(e.get<PointerInput>());
}

// Seen by a player: something drawn on it or below it, no group above it faded out, not shrunk to
// nothing. `box` is cut to the masks above it; false when nothing of it is left.
bool visible(const Entity& e, Box& box) {
    for (const Entity* a = &e; a != nullptr; a = a->parent()) {
        if (const auto* g = a->get<CanvasGroup>(); g && g->enabled() && g->alpha <= 0) return false;
        const Vec3 s = a->localScale();
        if (s.x == 0 || s.y == 0) return false;
        if (a != &e) {
            if (const auto* m = a->get<Mask>(); m && m->enabled()) {
                Box clip;
                if (screenBox(*a, clip)) box = intersect(box, clip);
            }
        }
    }
    if (box.empty()) return false;
    std::vector<const Entity*> todo{&e};
    while (!todo.empty()) {
        const Entity* x = todo.back();
        todo.pop_back();
        if (!x->activeInHierarchy()) continue;
        if (const auto* img = x->get<Image>(); img && img->enabled() && img->color.a > 0)
            return true;
        for (const Entity* c : x->children()) todo.push_back(c);
    }
    return false;
}

std::string describe(const Entity& e) {
    std::string path = e.name();
    for (const Entity* p = e.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::vector<const Entity*> everyEntity(const Scene& scene) {
    std::vector<const Entity*> out, todo(scene.roots().begin(), scene.roots().end());
    while (!todo.empty()) {
        const Entity* e = todo.back();
        todo.pop_back();
        out.push_back(e);
        for (const Entity* c : e->children()) todo.push_back(c);
    }
    return out;
}

constexpr float kSlack = 0.5f;  // half a pixel of rounding

// The part of the screen the scene has: all of it less a banner's strip.
Box viewOf(const Screen& s) {
    return {0, float(s.keptBottom), float(s.width), float(s.height - s.keptTop)};
}

// The interactive elements of the scene as it stands that are not wholly in the view.
std::vector<std::string> offScreen(const Scene& scene, const Box& view, int& checked) {
    std::vector<std::string> out;
    for (const Entity* e : everyEntity(scene)) {
        if (!e->activeInHierarchy() || !interactive(*e)) continue;
        Box box;
        if (!screenBox(*e, box) || !visible(*e, box)) continue;
        ++checked;
        if (box.x0 < view.x0 - kSlack || box.y0 < view.y0 - kSlack ||
            box.x1 > view.x1 + kSlack || box.y1 > view.y1 + kSlack) {
            std::ostringstream s;
            s << describe(*e) << " at x " << box.x0 << ".." << box.x1 << ", y " << box.y0 << ".."
              << box.y1;
            out.push_back(s.str());
        }
    }
    return out;
}

TEST(LayoutFit, EveryInteractiveElementOfEveryBuildSceneIsWhollyOnScreenAtEveryShape) {
    const auto build = BuildList::load(repoContent());
    ASSERT_TRUE(build.ok()) << build.error().text();
    const Screen shapes[] = {{800, 600}, {1280, 720}, {2560, 1080}, {720, 1280}};
    ASSERT_GE(build.value().size(), 7);
    for (int i = 0; i < build.value().size(); ++i) {
        const std::string name = build.value().name(i);
        for (const Screen s : shapes) {
            SCOPED_TRACE(name + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
            auto sim = simulate({{"scene", name}, {"seconds", 30}, {"screen", {s.width, s.height}}},
                                repoContent());
            ASSERT_TRUE(sim);
            auto made = OffscreenTarget::create(s.width, s.height);
            ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OffscreenTarget>>(made));
            auto target = std::move(std::get<std::unique_ptr<OffscreenTarget>>(made));
            Renderer renderer(target->renderer(), repoContent(), &sim->engine().log());
            int checked = 0;
            // The first frame, and once what the scene opens with has settled.
            for (double at : {0.02, 1.5}) {
                while (sim->clock() < at && sim->step()) {
                }
                const Scene& scene = sim->engine().scene();
                renderer.draw(scene);
                const Box view = viewOf(sim->engine().screen());
                for (const std::string& miss : offScreen(scene, view, checked))
                    ADD_FAILURE() << scene.info().name << " @" << at << " s: " << miss;
            }
            // A covering background (an Image in cover mode) reaches every edge of the view.
            const Box view = viewOf(sim->engine().screen());
            for (const Entity* e : everyEntity(sim->engine().scene())) {
                const auto* img = e->get<Image>();
                Box box;
                if (!img || !img->cover || !img->isActiveAndEnabled() || !screenBox(*e, box))
                    continue;
                EXPECT_TRUE(box.x0 <= view.x0 + kSlack && box.y0 <= view.y0 + kSlack &&
                            box.x1 >= view.x1 - kSlack && box.y1 >= view.y1 - kSlack)
                    << describe(*e) << " does not cover the view";
            }
            // A game's home button stays in its top-left corner, whatever the shape.
            if (const Entity* home = sim->engine().scene().find("Canvas/Home")) {
                Box box;
                ASSERT_TRUE(screenBox(*home, box));
                EXPECT_LT(box.x0, view.x0 + 0.1f * (view.x1 - view.x0));
                EXPECT_GT(box.y1, view.y0 + 0.9f * (view.y1 - view.y0));
            }
            // Every game keeps a bottom banner's strip clear, the menu and the screens around it
            // none.
            const bool game = sim->engine().scene().find("Ads") != nullptr &&
                              name != "Menu";
            EXPECT_EQ(sim->engine().screen().keptBottom > 0, game) << name;
            EXPECT_GT(checked + int(name == "Start" || name == "Loading"), 0)
                << "nothing to press in " << name;
        }
    }
}

}  // namespace
}  // namespace pimpo::test
