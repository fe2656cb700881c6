// Interface layout: UiRect anchoring, Camera and Canvas conversions, Slider fill.
#include <gtest/gtest.h>

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// `eps` is an absolute tolerance per axis, in the unit of the values compared. A failure is
// reported at the lines below, so callers in a loop need SCOPED_TRACE to name the case.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

class UiBasicsTest : public SceneTest {
protected:
    UiBasicsTest() {
        registry.add<UiRect>();
        registry.add<Canvas>();
        registry.add<Camera>();
        registry.add<Slider>();
    }

    // Leaves the anchors at their defaults and sets no anchored position; a test that needs others
    // sets them afterwards.
    static UiRect* rect(Scene& s, Entity* e, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f}) {
        auto* r = s.addComponent<UiRect>(*e);
        r->sizeDelta = sizeDelta;
        r->pivot = pivot;
        return r;
    }
};

// The size is the parent's size times (anchorMax - anchorMin), plus sizeDelta. The local position
// is the point at `pivot` between the anchors, measured from the parent's pivot, plus the anchored
// position. In the last case the anchors span 80 to 240 across and 0 to 200 up, so the size is 160
// x 200. The pivot (0, 1) picks (80, 200), which is (-120, 100) from the parent's centre, and (5,
// -5) more gives (-115, 95).
TEST_F(UiBasicsTest, AnchoredPositionPlacesThePivotRelativeToTheAnchors) {
    // Inside a 400 x 200 parent rectangle.
    struct Case {
        const char* name;
        Vec2 parentPivot, anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vec2 local, size;
    };
    const Vec2 c{0.5f, 0.5f};
    const Case cases[] = {
        {"centred", c, c, c, c, {100, 50}, {10, 20}, {10, 20}, {100, 50}},
        {"parent pivot lower-left", {0, 0}, c, c, c, {100, 50}, {10, 20}, {210, 120}, {100, 50}},
        {"lower-left corner",
         c,
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {10, 20},
         {-190, -80},
         {100, 50}},
        {"upper-right corner",
         c,
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {10, 20},
         {210, 120},
         {100, 50}},
        {"parent pivot upper-right",
         {1, 1},
         {0.25f, 0.75f},
         {0.25f, 0.75f},
         c,
         {10, 10},
         {10, 20},
         {-290, -30},
         {10, 10}},
        {"stretched with margins", c, {0, 0}, {1, 1}, c, {-20, -10}, {0, 0}, {0, 0}, {380, 190}},
        {"stretched across, left pivot",
         c,
         {0, 0.5f},
         {1, 0.5f},
         {0, 0.5f},
         {0, 50},
         {10, 20},
         {-190, 20},
         {400, 50}},
        {"partly stretched, top-left pivot",
         c,
         {0.2f, 0},
         {0.6f, 1},
         {0, 1},
         {0, 0},
         {5, -5},
         {-115, 95},
         {160, 200}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Scene s(scene.context());
        Entity* parent = s.createEntity("Parent");
        rect(s, parent, {400, 200}, k.parentPivot);
        // Runs before setAnchoredPosition in both halves of the test, as the place depends on the
        // anchors and the pivot.
        auto configure = [&](UiRect& r) {
            r.anchorMin = k.anchorMin;
            r.anchorMax = k.anchorMax;
            r.pivot = k.pivot;
            r.sizeDelta = k.sizeDelta;
        };
        // Set on a live element.
        Entity* live = s.createEntity("Live", parent);
        auto* r = s.addComponent<UiRect>(*live);
        configure(*r);
        r->setAnchoredPosition(k.anchored);
        expectNear(live->localPosition().xy(), k.local);
        expectNear(r->size(), k.size);
        expectNear(r->anchoredPosition(), k.anchored);
        // Moving the entity directly must show in the anchored position by the same amount, so the
        // two cannot drift apart.
        live->setLocalPosition(live->localPosition() + Vec3{3, -4, 0});
        expectNear(r->anchoredPosition(), k.anchored + Vec2{3, -4});

        // Set before the element is attached, as a scene file does.
        std::unique_ptr<Component> made = typeInfoOf<UiRect>().create();
        // The cast holds because the type info is UiRect's own. The raw pointer stays usable after
        // the move below, since the entity then owns the same object.
        auto* pending = static_cast<UiRect*>(made.get());
        configure(*pending);
        pending->setAnchoredPosition(k.anchored);
        Entity* loaded = s.createEntity("Loaded", parent);
        // While pending, the rectangle had no parent to measure against. Its anchored position is
        // resolved on attaching and must give the same place as the live element's.
        s.addComponent(*loaded, std::move(made));
        expectNear(loaded->localPosition().xy(), k.local);
        expectNear(pending->anchoredPosition(), k.anchored);
    }
}

TEST_F(UiBasicsTest, CameraMapsScreenPixelsToWorldAndBack) {
    struct Case {
        int width, height;
        Vec3 camera;
        float halfHeight;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, -10}, 5}, {800, 600, {3, -2, -10}, 2.5f}, {1080, 1920, {-10, 4, 0}, 8}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        const Screen screenSize{k.width, k.height};
        Context ctx = scene.context();
        // The context keeps a pointer, so screenSize is declared before the scene and outlives it.
        ctx.screen = &screenSize;
        Scene s(ctx);
        Entity* e = s.createEntity("Camera");
        e->setLocalPosition(k.camera);
        auto* cam = s.addComponent<Camera>(*e);
        cam->orthographicSize = k.halfHeight;
        const float aspect = float(k.width) / float(k.height);
        const Vec2 w{float(k.width), float(k.height)};
        // The screen's centre maps to the camera's own x and y, and its corners lie halfHeight up
        // or down and halfHeight x aspect to the side. For 800 x 600 with 2.5, the upper-right
        // corner is (3 + 3.333, -2 + 2.5) = (6.333, 0.5).
        expectNear(cam->screenToWorld(w * 0.5f).xy(), k.camera.xy());
        expectNear(cam->screenToWorld(w).xy(),
                   k.camera.xy() + Vec2{k.halfHeight * aspect, k.halfHeight});
        expectNear(cam->screenToWorld({0, 0}).xy(),
                   k.camera.xy() - Vec2{k.halfHeight * aspect, k.halfHeight});
        // The last point is off the screen: the conversions must not clamp. The tolerance is in
        // pixels here, wider to allow for float rounding over the round trip.
        for (Vec2 p : {Vec2{0, 0}, Vec2{17, 3}, w * 0.25f, w, Vec2{-40, 2000}}) {
            expectNear(cam->worldToScreen(cam->screenToWorld(p)), p, 1e-2f);
        }
    }
}

// At 2400 x 1080 the height stays 1080 units and the width grows to 2400. At 1000 x 1000 the width
// stays 1920 and the height grows to 1920, so a narrow screen does not cut off the sides.
TEST_F(UiBasicsTest, CanvasFillsTheCameraViewAtTheScreensAspect) {
    struct Case {
        int width, height;
        Vec2 canvasSize;  // the height matched, or the width on a screen narrower than 16:9
    };
    const Case cases[] = {
        {1280, 720, {1920, 1080}}, {1000, 1000, {1920, 1920}}, {2400, 1080, {2400, 1080}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        const Screen screenSize{k.width, k.height};
        Context ctx = scene.context();
        ctx.screen = &screenSize;
        Scene s(ctx);
        Entity* camEntity = s.createEntity("Camera");
        camEntity->setLocalPosition({3, -2, -10});
        s.addComponent<Camera>(*camEntity)->orthographicSize = 5;
        Entity* canvasEntity = s.createEntity("Canvas");
        s.addComponent<UiRect>(*canvasEntity);
        auto* canvas = s.addComponent<Canvas>(*canvasEntity);

        expectNear(canvas->size(), k.canvasSize);
        expectNear(canvasEntity->get<UiRect>()->size(), k.canvasSize);
        // The canvas entity is never positioned here, so following the off-centre camera is the
        // canvas's work.
        expectNear(canvasEntity->worldPosition().xy(), {3, -2});
        // An orthographicSize of 5 shows 10 world units from bottom to top, which the canvas's
        // height must fill exactly.
        EXPECT_NEAR(canvasEntity->lossyScale().y, 10.0f / k.canvasSize.y, 1e-6f);
        const Vec2 screenTopRight{float(k.width), float(k.height)};
        expectNear(canvas->screenToLocal(screenTopRight, *canvasEntity), k.canvasSize * 0.5f,
                   0.05f);
        expectNear(canvas->screenToLocal(screenTopRight * 0.5f, *canvasEntity), {0, 0}, 0.05f);

        // A 200 x 100 button in the upper-right corner, pivot on the corner.
        Entity* button = s.createEntity("Button", canvasEntity);
        auto* r = s.addComponent<UiRect>(*button);
        r->anchorMin = r->anchorMax = r->pivot = {1, 1};
        r->sizeDelta = {200, 100};
        r->setAnchoredPosition({0, 0});
        const float pixelsPerUnit = float(k.height) / k.canvasSize.y;
        // Half the button's size in from the corner, converted to pixels, is the button's middle.
        // At 1280 x 720 a unit is 2/3 pixel, so this is about (1213.3, 686.7). Local positions
        // count from the pivot in the corner, hence (-100, -50) below.
        const Vec2 inside = screenTopRight - Vec2{100, 50} * pixelsPerUnit;
        const Vec2 local = canvas->screenToLocal(inside, *button);
        expectNear(local, {-100, -50}, 0.05f);
        EXPECT_TRUE(r->containsLocal(local));
        EXPECT_FALSE(r->containsLocal(canvas->screenToLocal(screenTopRight * 0.5f, *button)));
    }
}

TEST_F(UiBasicsTest, SliderClampsAndItsFillGrowsFromTheLeftEdge) {
    // Bar (300 x 40, centred) > Fill (stretched to the value).
    Entity* bar = scene.createEntity("Bar");
    rect(scene, bar, {300, 40});
    Entity* fillEntity = scene.createEntity("Fill", bar);
    auto* fill = rect(scene, fillEntity, {0, 0});
    // With both anchors at x = 0 the fill starts with no width. The slider moves anchorMax.x, and
    // with a sizeDelta of zero the width is 300 times that value; the y anchors keep the height at
    // the bar's 40.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {0, 1};
    fill->setAnchoredPosition({0, 0});
    auto* slider = scene.addComponent<Slider>(*bar);
    slider->fill = EntityRef(fillEntity);

    struct Case {
        float set, value;
    };
    // The same slider runs through these in order, so the value goes down as well as up, and both
    // limits are reached by clamping and by setting them exactly.
    const Case cases[] = {{0.25f, 0.25f}, {1.7f, 1}, {-0.5f, 0}, {0.6f, 0.6f}, {1, 1}, {0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.set);
        slider->setValue(k.set);
        EXPECT_FLOAT_EQ(slider->value(), k.value);
        EXPECT_FLOAT_EQ(fill->anchorMax.x, k.value);
        // The fill's pivot is its middle, so its local position has to move as it grows. At 0.25
        // it is 75 wide with its middle at -112.5, and adding rectMin's -37.5 gives the bar's left
        // edge, -150.
        const float left = fillEntity->localPosition().x + fill->rectMin().x;
        EXPECT_NEAR(left, -150, 1e-3f);
        EXPECT_NEAR(left + fill->size().x, -150 + 300 * k.value, 1e-3f);
        EXPECT_NEAR(fill->size().y, 40, 1e-3f);
    }
}

TEST_F(UiBasicsTest, UiTemplatesKeepTheirConfiguredLayoutAndTheirRequestedPlace) {
    // Bar (UiRect, Slider at 0.4) > Fill, as a scene file would describe it.
    Prototype p;
    const int barIndex = addProtoEntity(p, "Bar");
    const int fillIndex = addProtoEntity(p, "Fill", barIndex);
    auto* barRect = addProtoComponent<UiRect>(p, barIndex);
    barRect->sizeDelta = {300, 40};
    barRect->setAnchoredPosition({30, 40});
    auto* slider = addProtoComponent<Slider>(p, barIndex);
    // The reference names the fill by its index in the template, as no entity exists yet. Each
    // instance's slider must then find its own fill.
    slider->fill.makeLocal(uint32_t(fillIndex), -1);
    // Set before the fill has a rectangle, so the value has to reach anchorMax.x when the template
    // is instantiated. The width checked below, 0.4 x 300 = 120, shows that it does.
    slider->setValue(0.4f);
    auto* fillRect = addProtoComponent<UiRect>(p, fillIndex);
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {0, 1};
    fillRect->sizeDelta = {0, 0};
    const TemplateRef t = makeTemplate(std::move(p));

    Entity* panel = scene.createEntity("Panel");
    rect(scene, panel, {1000, 500});
    // Without a position, the instance keeps the template's anchored (30, 40). Panel's pivot is
    // its centre, so that is the local position as well.
    Entity* laidOut = scene.instantiate(t, panel);
    ASSERT_NE(laidOut, nullptr);
    expectNear(laidOut->localPosition().xy(), {30, 40});
    Entity* fill = laidOut->child(0);
    const float left = fill->localPosition().x + fill->get<UiRect>()->rectMin().x;
    EXPECT_NEAR(left, -150, 1e-3f);
    EXPECT_NEAR(left + fill->get<UiRect>()->size().x, -150 + 120, 1e-3f);

    // A position passed in is a world position and wins over the template's anchored one, so
    // laying out the rectangle must not put it back at (30, 40).
    Entity* placed = scene.instantiate(t, panel, Vec3{7, -3, 0});
    ASSERT_NE(placed, nullptr);
    expectNear(placed->worldPosition().xy(), {7, -3});
}

}  // namespace
}  // namespace pimpo::test
