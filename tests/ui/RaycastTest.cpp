// Which element the pointer hits: draw order across and inside canvases, and what lets it through.
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Raycast.h"
#include "tests/ui/PointerFixture.h"

namespace pimpo::test {
namespace {

class RaycastTest : public PointerTest {
public:
    // A second root canvas, drawn through the same camera.
    Entity* rootCanvas(const char* name, int sortingOrder) {
        // Made without a parent, so it is a root beside the fixture's canvas. It has no Image, and
        // so is no hit itself; a case adds an element to it.
        Entity* e = scene.createEntity(name);
        scene.addComponent<UiRect>(*e);
        scene.addComponent<Canvas>(*e)->sortingOrder = sortingOrder;
        return e;
    }
    // Canvas units (origin at the screen's centre, 1.5 units a pixel) to screen pixels.
    static Vec2 pixels(Vec2 canvasPoint) { return kCentre + canvasPoint * (1 / 1.5f); }
};

TEST_F(RaycastTest, TheTopmostElementThatReceivesThePointerIsHit) {
    // Every case has "Back" (2000 x 2000 units) under everything in the fixture's canvas, so a
    // point that goes through everything else lands there.
    struct Case {
        const char* name;
        std::function<void(RaycastTest&)> build;
        Vec2 at;  // canvas units
        // Null where nothing is hit: (1500, 0) lies beyond even Back, which ends 1000 units from
        // the centre.
        const char* hit;
    };
    // Both elements are 300 x 300 at the centre, so nothing but their order decides between them.
    auto pair = [](RaycastTest& t) {
        t.element("First");
        t.element("Second");
    };
    const Case cases[] = {
        {"later sibling on top", pair, {0, 0}, "Second"},
        {"child over its parent",
         [](RaycastTest& t) {
             // The child reaches 25 units from the centre, so (10, 10) is inside both rectangles
             // and the child must win.
             t.element("Child", t.element("Parent"), {0, 0}, {50, 50});
         },
         {10, 10},
         "Child"},
        {"the parent around its child",
         [](RaycastTest& t) {
             // (100, 100) is outside the child's 25 units but inside the parent's 150.
             t.element("Child", t.element("Parent"), {0, 0}, {50, 50});
         },
         {100, 100},
         "Parent"},
        {"a child under a later sibling of its parent",
         [](RaycastTest& t) {
             // Uncle is drawn after Parent's whole subtree, so being deeper in the tree does not
             // lift Child above it.
             t.element("Child", t.element("Parent"));
             t.element("Uncle");
         },
         {0, 0},
         "Uncle"},
        {"higher sorting order beats scene order",
         [](RaycastTest& t) {
             // The canvas with the higher order is created first. Going by scene order alone would
             // hit Low.
             t.element("Top", t.rootCanvas("Overlay", 1));
             t.element("Low", t.rootCanvas("Later", 0));
         },
         {0, 0},
         "Top"},
        {"equal sorting order: the later canvas",
         [](RaycastTest& t) { t.element("Later", t.rootCanvas("Later", 0)); },
         {0, 0},
         "Later"},
        {"a lower sorting order is beneath",
         [](RaycastTest& t) { t.element("Under", t.rootCanvas("Under", -1)); },
         {0, 0},
         "Back"},
        {"raycastTarget off",
         [](RaycastTest& t) { t.element("Glass")->get<Image>()->raycastTarget = false; },
         {0, 0},
         "Back"},
        {"disabled Image",
         [](RaycastTest& t) { t.element("Off")->get<Image>()->setEnabled(false); },
         {0, 0},
         "Back"},
        {"no Image",
         [](RaycastTest& t) {
             t.scene.addComponent<UiRect>(*t.scene.createEntity("Bare", t.canvasEntity));
         },
         {0, 0},
         "Back"},
        {"inactive", [](RaycastTest& t) { t.element("Hidden")->setActive(false); }, {0, 0}, "Back"},
        {"under a CanvasGroup that does not block raycasts",
         [](RaycastTest& t) {
             // The group covers its own entity as well as its descendants: Panel and Inside both
             // have an Image under the point, yet Back is hit.
             Entity* panel = t.element("Panel");
             t.scene.addComponent<CanvasGroup>(*panel)->blocksRaycasts = false;
             t.element("Inside", panel);
         },
         {0, 0},
         "Back"},
        {"a disabled CanvasGroup blocks nothing out",
         [](RaycastTest& t) {
             // The flag stays false here. Disabling the component is what makes Panel and Inside
             // hittable again.
             Entity* panel = t.element("Panel");
             t.scene.addComponent<CanvasGroup>(*panel)->blocksRaycasts = false;
             panel->get<CanvasGroup>()->setEnabled(false);
             t.element("Inside", panel);
         },
         {0, 0},
         "Inside"},
        {"a Mask clips its children",
         [](RaycastTest& t) {
             // Wide reaches 300 units from the centre but the window only 50, so (200, 0) is on
             // Wide's own rectangle and still goes through.
             Entity* window = t.element("Window", nullptr, {0, 0}, {100, 100});
             t.scene.addComponent<Mask>(*window);
             t.element("Wide", window, {0, 0}, {600, 600});
         },
         {200, 0},
         "Back"},
        {"inside the Mask's rectangle",
         [](RaycastTest& t) {
             Entity* window = t.element("Window", nullptr, {0, 0}, {100, 100});
             t.scene.addComponent<Mask>(*window);
             t.element("Wide", window, {0, 0}, {600, 600});
         },
         {30, 0},
         "Wide"},
        {"rotated: inside along its length",
         [](RaycastTest& t) {
             // Turned by 90 degrees, the bar covers 20 units to each side and 200 up and down. A
             // test against the unrotated rectangle would miss (0, 150), and would wrongly hit
             // (150, 0) in the next case.
             t.element("Bar", nullptr, {0, 0}, {400, 40})->setLocalEuler({0, 0, 90});
         },
         {0, 150},
         "Bar"},
        {"rotated: outside across it",
         [](RaycastTest& t) {
             t.element("Bar", nullptr, {0, 0}, {400, 40})->setLocalEuler({0, 0, 90});
         },
         {150, 0},
         "Back"},
        {"scaled up",
         [](RaycastTest& t) {
             // Scaled by 3, the half size grows from 50 to 150, so (140, -140) is just inside.
             t.element("Big", nullptr, {0, 0}, {100, 100})->setLocalScale({3, 3, 1});
         },
         {140, -140},
         "Big"},
        {"inside a scaled-down parent",
         [](RaycastTest& t) {
             // The parent's scale counts too: 400 x 0.25 is 100 units, a half size of 50, so 60 is
             // outside. Small has no Image and cannot be hit in its place.
             Entity* parent = t.scene.createEntity("Small", t.canvasEntity);
             t.scene.addComponent<UiRect>(*parent);
             parent->setLocalScale({0.25f, 0.25f, 1});
             t.element("Shrunk", parent, {0, 0}, {400, 400});
         },
         {60, 0},
         "Back"},
        {"scaled to zero",
         [](RaycastTest& t) {
             // A scale of zero has no inverse, so the point cannot be mapped into the element. It
             // must count as a miss, even at the element's own centre.
             t.element("Gone")->setLocalScale({0, 0, 1});
         },
         {0, 0},
         "Back"},
        {"outside everything", pair, {1500, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the case's own elements, so that its siblings in the fixture's canvas lie
        // over it.
        element("Back", nullptr, {0, 0}, {2000, 2000});
        // Roots from this index on are the ones that build adds. Back is a child of the canvas and
        // does not change the count.
        const size_t rootsBefore = scene.roots().size();
        c.build(*this);
        Entity* hit = raycastElement(scene, pixels(c.at));
        // "(none)" stands for null on both sides, so a hit where none is expected fails with a
        // readable name.
        EXPECT_EQ(hit ? hit->name() : "(none)", c.hit ? c.hit : "(none)");

        // Back to the fixture's scene: its canvas with nothing in it, no extra roots.
        for (Entity* child : canvasEntity->children()) scene.destroy(child);
        for (size_t i = rootsBefore; i < scene.roots().size(); ++i) scene.destroy(scene.roots()[i]);
        // One frame passes after the destroys and before the next case builds, with the pointer
        // unmoved and neither pressed nor released.
        idle();
    }
}

TEST_F(RaycastTest, RaycastAllListsEveryHitTopmostFirst) {
    Entity* back = element("Back", nullptr, {0, 0}, {2000, 2000});
    Entity* parent = element("Parent");
    Entity* child = element("Child", parent, {0, 0}, {50, 50});
    Entity* overlay = element("Overlay", rootCanvas("Overlay", 2), {0, 0}, {20, 20});
    // The four elements overlap at the centre. Order 2 puts the overlay's canvas first, a child
    // precedes its parent, and the earliest sibling comes last. The canvases have no Image and are
    // not listed.
    EXPECT_EQ(raycastAll(scene, kCentre), (std::vector<Entity*>{overlay, child, parent, back}));
}

TEST_F(RaycastTest, ElementScreenCentreFindsTheRectangleWhateverItsPivot) {
    Entity* corner = element("Corner", nullptr, {300, 150}, {120, 60});
    UiRect* r = corner->get<UiRect>();
    // Changing the pivot leaves the local position at (300, 150), so the rectangle now spans 300
    // to 420 and 150 to 210. Its centre is (360, 180), which is pixel (880, 480).
    r->pivot = {0, 0};  // the local position is now the lower-left corner
    const std::optional<Vec2> c = elementScreenCentre(*corner);
    ASSERT_TRUE(c.has_value());
    EXPECT_NEAR(c->x, 640 + 360 / 1.5f, 1e-3f);
    EXPECT_NEAR(c->y, 360 + 180 / 1.5f, 1e-3f);
    // The centre goes back through the raycast, so the two conversions must agree.
    EXPECT_EQ(raycastElement(scene, *c), corner);
}

}  // namespace
}  // namespace pimpo::test
