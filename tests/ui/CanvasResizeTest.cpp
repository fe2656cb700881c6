// A screen that changes size (a window resized, a phone turned): every root canvas is refitted and
// the elements keep their anchored places, so what sits in a corner stays in it and the pointer
// still finds it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

class CanvasResizeTest : public SceneTest {
protected:
    CanvasResizeTest() {
        camera = scene.createEntity("Main Camera");
        camera->setLocalPosition({0, 0, -10});
        scene.addComponent<Camera>(*camera);
        canvasEntity = scene.createEntity("Canvas");
        scene.addComponent<UiRect>(*canvasEntity);
        canvas = scene.addComponent<Canvas>(*canvasEntity);
    }

    // An element of 100 x 100 canvas units whose pivot sits on one anchor point.
    Entity* element(const char* name, Entity* parent, Vec2 anchor, Vec2 anchored,
                    Vec2 size = {100, 100}) {
        Entity* e = scene.createEntity(name, parent);
        auto* r = scene.addComponent<UiRect>(*e);
        r->anchorMin = r->anchorMax = r->pivot = anchor;
        r->sizeDelta = size;
        r->setAnchoredPosition(anchored);
        scene.addComponent<Image>(*e);
        return e;
    }

    Entity* camera = nullptr;
    Entity* canvasEntity = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasResizeTest, ElementsKeepTheirAnchoredPlacesOnEveryScreen) {
    Entity* topRight = element("TopRight", canvasEntity, {1, 1}, {-20, -20});
    Entity* middle = element("Middle", canvasEntity, {0.5f, 0.5f}, {100, 50});
    // A stretched panel with a child on its left edge; and a hidden corner element.
    Entity* panel = element("Panel", canvasEntity, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* stretched = panel->get<UiRect>();
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    stretched->setAnchoredPosition({0, 0});
    panel->get<Image>()->raycastTarget = false;  // the pointer goes through to what it covers
    Entity* leftEdge = element("LeftEdge", panel, {0, 0.5f}, {10, 0});
    Entity* hidden = element("Hidden", canvasEntity, {0, 0}, {30, 30});
    hidden->setActive(false);

    const Screen sizes[] = {{720, 720}, {1920, 720}, {640, 360}, {1280, 720}};
    for (const Screen s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        resizeScreen(scene, screen, s);
        EXPECT_EQ(screen.width, s.width);
        // Pixels per canvas unit: the height is matched, or the width on a narrower screen.
        const float ppu = std::min(float(s.width) / 1920, float(s.height) / 1080);
        const float w = float(s.width), h = float(s.height);
        hidden->setActive(true);
        const struct {
            Entity* e;
            Vec2 anchored;
            Vec2 centre;  // expected, screen pixels
        } expected[] = {
            {topRight, {-20, -20}, {w - 70 * ppu, h - 70 * ppu}},
            {middle, {100, 50}, {w / 2 + 100 * ppu, h / 2 + 50 * ppu}},
            {leftEdge, {10, 0}, {60 * ppu, h / 2}},
            {hidden, {30, 30}, {80 * ppu, 80 * ppu}},
        };
        for (const auto& x : expected) {
            SCOPED_TRACE(x.e->name());
            const Vec2 a = x.e->get<UiRect>()->anchoredPosition();
            EXPECT_NEAR(a.x, x.anchored.x, 1e-3);
            EXPECT_NEAR(a.y, x.anchored.y, 1e-3);
            const std::optional<Vec2> c = elementScreenCentre(*x.e);
            ASSERT_TRUE(c);
            EXPECT_NEAR(c->x, x.centre.x, 0.01);
            EXPECT_NEAR(c->y, x.centre.y, 0.01);
            EXPECT_EQ(raycastElement(scene, x.centre), x.e);
        }
        EXPECT_NEAR(stretched->size().x, w / ppu, 1e-2);
        EXPECT_NEAR(stretched->size().y, h / ppu, 1e-2);
        hidden->setActive(false);
    }
}

// The canvas matches the height on wide screens and the width on narrow ones, so the reference
// rectangle's corners are always on screen, exactly on its edges in the matched direction.
TEST_F(CanvasResizeTest, TheReferenceRectangleIsWholeOnScreenAtEveryAspect) {
    Entity* corners[] = {element("LowerLeft", canvasEntity, {0.5f, 0.5f}, {-960, -540}, {0, 0}),
                         element("UpperRight", canvasEntity, {0.5f, 0.5f}, {960, 540}, {0, 0})};
    const struct {
        Screen screen;
        Vec2 canvas;
    } cases[] = {
        {{1280, 720}, {1920, 1080}},
        {{800, 600}, {1920, 1440}},
        {{2560, 1080}, {2560, 1080}},
        {{720, 1280}, {1920, 1920.0f * 1280 / 720}},
        {{1920, 1080}, {1920, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        const Vec2 size = Canvas::scaledSize({1920, 1080}, c.screen);
        EXPECT_NEAR(size.x, c.canvas.x, 0.01);
        EXPECT_NEAR(size.y, c.canvas.y, 0.01);
        resizeScreen(scene, screen, c.screen);
        EXPECT_NEAR(canvasEntity->get<UiRect>()->size().x, c.canvas.x, 0.01);
        const float w = float(c.screen.width), h = float(c.screen.height);
        const std::optional<Vec2> lo = elementScreenCentre(*corners[0]);
        const std::optional<Vec2> hi = elementScreenCentre(*corners[1]);
        ASSERT_TRUE(lo && hi);
        EXPECT_GE(lo->x, -0.01);
        EXPECT_GE(lo->y, -0.01);
        EXPECT_LE(hi->x, w + 0.01);
        EXPECT_LE(hi->y, h + 0.01);
        // The matched direction is filled exactly.
        const bool wide = w / h >= 1920.0f / 1080;
        EXPECT_NEAR(wide ? hi->y - lo->y : hi->x - lo->x, wide ? h : w, 0.01);
    }
    EXPECT_EQ(Canvas::scaledSize({1920, 1080}, {0, 0}), (Vec2{1920, 1080}));
}

TEST_F(CanvasResizeTest, EveryRootCanvasIsPlacedInFrontOfItsCameraAgain) {
    Entity* second = scene.createEntity("Second Camera");
    second->setLocalPosition({40, 0, -10});
    scene.addComponent<Camera>(*second);
    Entity* other = scene.createEntity("Other Canvas");
    scene.addComponent<UiRect>(*other);
    auto* otherCanvas = scene.addComponent<Canvas>(*other);
    otherCanvas->camera = Ref<Camera>(second->get<Camera>());
    otherCanvas->fitToCamera();
    camera->setLocalPosition({3, 1, -10});
    second->setLocalPosition({50, 0, -10});

    resizeScreen(scene, screen, {800, 600});
    EXPECT_EQ(canvasEntity->worldPosition(), (Vec3{3, 1, 0}));
    EXPECT_EQ(other->worldPosition(), (Vec3{50, 0, 0}));
}

}  // namespace
}  // namespace pimpo::test
