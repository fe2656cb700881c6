// The pointer placement step: a screen point on the drag canvas, raised by an indent, in world.
#include <gtest/gtest.h>

#include "platform/ui/PointerPlacement.h"
#include "tests/ui/PointerFixture.h"

namespace pimpo::test {
namespace {

class PointerPlacementTest : public SceneTest {};

TEST_F(PointerPlacementTest, PutsThePointAboveTheFingerInTheDragCanvasUnits) {
    struct Case {
        const char* name;
        Screen screen;
        Vec3 camera;
        float dragCanvasScale;  // a drag canvas nested in the root canvas, scaled by this
        Vec2 finger;            // pixels
    };
    const Case cases[] = {
        {"root canvas, centre", {1280, 720}, {0, 0, -10}, 0, {640, 360}},
        {"root canvas, moved camera", {1280, 720}, {3, -2, -10}, 0, {100, 650}},
        {"tall screen", {1080, 1920}, {-4, 1, -10}, 0, {1000, 20}},
        {"nested canvas at half scale", {1280, 720}, {3, -2, -10}, 0.5f, {900, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context ctx = scene.context();
        ctx.screen = &c.screen;
        Scene s(ctx);
        Entity* camEntity = s.createEntity("Camera");
        camEntity->setLocalPosition(c.camera);
        auto* cam = s.addComponent<Camera>(*camEntity);
        cam->orthographicSize = 5;
        Entity* rootEntity = s.createEntity("Canvas");
        s.addComponent<UiRect>(*rootEntity);
        Canvas* drag = s.addComponent<Canvas>(*rootEntity);
        // The root canvas's height fills the camera's 10 world units.
        float unitsToWorld = 10.0f / Canvas::scaledSize({1920, 1080}, c.screen).y;
        if (c.dragCanvasScale > 0) {
            Entity* nested = s.createEntity("Drag", rootEntity);
            s.addComponent<UiRect>(*nested);
            nested->setLocalPosition({200, -100, 0});
            nested->setLocalScale({c.dragCanvasScale, c.dragCanvasScale, 1});
            drag = s.addComponent<Canvas>(*nested);
            unitsToWorld *= c.dragCanvasScale;
        }

        // The finger's world point, straight from the camera, then 100 of the drag canvas's units
        // up.
        const float worldPerPixel = 10.0f / float(c.screen.height);
        const Vec3 under{c.camera.x + (c.finger.x - float(c.screen.width) / 2) * worldPerPixel,
                         c.camera.y + (c.finger.y - float(c.screen.height) / 2) * worldPerPixel, 0};
        const Vec3 placed = pointerPlacement(*drag, c.finger, 100);
        EXPECT_NEAR(placed.x, under.x, 1e-4f);
        EXPECT_NEAR(placed.y, under.y + 100 * unitsToWorld, 1e-4f);
        EXPECT_EQ(placed.z, 0);

        const Vec2 back = cam->worldToScreen(pointerPlacement(*drag, c.finger, 0));
        EXPECT_NEAR(back.x, c.finger.x, 1e-2f);
        EXPECT_NEAR(back.y, c.finger.y, 1e-2f);
    }
}

}  // namespace
}  // namespace pimpo::test
