// The slicing package on a canvas: cutting pictures into pieces with bodies, the blade that cuts
// along the finger's path, and the pieces drawn with their part of the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/InputState.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/slicing/BladeTrail.h"
#include "platform/slicing/RegisterSlicing.h"
#include "platform/slicing/SlicePiece.h"
#include "platform/slicing/Sliceable.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

constexpr int kW = 400, kH = 200;  // one canvas unit per pixel, the canvas centre at (200, 100)

class SlicingTest : public PhysicsTest {
protected:
    SlicingTest() {
        registerSlicing(registry);
        screen = {kW, kH};
        scene.context().input = &input;
        Entity* cam = scene.createEntity("Main Camera");
        cam->setTag("MainCamera");
        cam->setLocalPosition({0, 0, -10});
        auto* camera = scene.addComponent<Camera>(*cam);
        camera->orthographicSize = 5;
        camera->background = {0, 0, 0, 1};
        canvasEntity = scene.createEntity("Canvas");
        auto* canvas = scene.addComponent<Canvas>(*canvasEntity);
        canvas->referenceResolution = {kW, kH};
        canvas->camera = Ref<Camera>(camera);
        scene.addComponent<UiRect>(*canvasEntity);
        canvas->fitToCamera();
        world->setGravity({0, 0});
    }

    // A 100 x 60 picture at `pos` (canvas units from the centre).
    Sliceable* fruit(Vec2 pos, const std::string& sprite = "") {
        Entity* e = scene.createEntity("Fruit", canvasEntity);
        e->setTag("fruit");
        auto* r = scene.addComponent<UiRect>(*e);
        r->sizeDelta = {100, 60};
        r->setAnchoredPosition(pos);
        scene.addComponent<Image>(*e)->sprite = sprite;
        auto* s = scene.addComponent<Sliceable>(*e);
        s->pushApart = 0;
        return s;
    }
    // Canvas units -> world.
    Vec3 at(float x, float y) const { return canvasEntity->transformPoint({x, y, 0}); }

    InputState input;
    Entity* canvasEntity = nullptr;
};

TEST_F(SlicingTest, ACutReplacesThePictureByTwoPiecesThatTogetherCoverIt) {
    Sliceable* s = fruit({20, 10});
    scene.addComponent<RigidBody>(s->entity())->setVelocity({1, 2});
    s->pushApart = 0.5f;
    std::vector<SliceResult> heard;
    s->addResultHandler([&](const SliceResult& r) { heard.push_back(r); });
    frames(1, kDt);
    const EntityRef object(&s->entity());
    const float x = s->entity().get<UiRect>()->anchoredPosition().x;  // moved a little by its body

    ASSERT_TRUE(s->cut(at(0, -100), at(0, 100)));  // a vertical line 20 units left of its centre
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].pieces.size(), 2u);
    EXPECT_EQ(heard[0].object, object);
    float area = 0;
    float minX = 1e9f, maxX = -1e9f;
    for (const EntityRef& ref : heard[0].pieces) {
        Entity* p = ref.get();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->tag(), "fruit");
        EXPECT_EQ(p->parent(), canvasEntity);
        const SlicePiece* look = p->get<SlicePiece>();
        ASSERT_TRUE(look);
        area += std::fabs(polygonArea(look->polygon));
        for (const SliceVertex& v : look->polygon) {
            const Vec3 w = canvasEntity->inverseTransformPoint(
                p->transformPoint({v.position.x, v.position.y, 0}));
            minX = std::min(minX, w.x);
            maxX = std::max(maxX, w.x);
            EXPECT_GE(v.uv.x, 0);
            EXPECT_LE(v.uv.x, 1);
        }
        const Vec2 v = p->get<RigidBody>()->velocity();
        EXPECT_NEAR(std::fabs(v.x - 1), 0.5f, 1e-4);  // the parent's velocity and a push apart
        EXPECT_NEAR(v.y, 2, 1e-4);
        EXPECT_TRUE(p->get<CircleTrigger>());
    }
    EXPECT_NEAR(area, 100 * 60, 0.1);
    EXPECT_NEAR(minX, x - 50, 1e-3);
    EXPECT_NEAR(maxX, x + 50, 1e-3);
    EXPECT_TRUE(s->entity().removalPending());
    EXPECT_FALSE(s->cut(at(50, -100), at(50, 100)));  // already cut: once only
    frames(1, kDt);
    EXPECT_FALSE(object.get());
}

TEST_F(SlicingTest, ACutThatMissesLeavesThePictureWhole) {
    Sliceable* s = fruit({0, 0});
    int heard = 0;
    s->addResultHandler([&](const SliceResult&) { ++heard; });
    EXPECT_FALSE(s->cut(at(-100, 40), at(100, 40)));  // above it
    EXPECT_FALSE(s->cut(at(-100, 30), at(100, 30)));  // along its top edge
    s->entity().setActive(false);
    EXPECT_FALSE(s->cut(at(-100, 0), at(100, 0)));
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(s->entity().removalPending());
}

// The finger's path through the scene, one frame per point, held throughout.
class BladeTest : public SlicingTest {
protected:
    BladeTest() {
        Entity* e = scene.createEntity("Blade", canvasEntity);
        e->setActive(false);
        blade = scene.addComponent<BladeTrail>(*e);
        blade->minSpeed = 300;
    }
    // Screen points; 1/64 s a frame, so 10 pixels a frame is 640 pixels a second.
    void stroke(std::vector<Vec2> points) {
        blade->entity().setActive(true);
        for (size_t i = 0; i < points.size(); ++i) {
            input.pointerPosition = points[i];
            input.pointerPressed = i == 0;
            input.pointerHeld = true;
            frames(1, kDt);
        }
        input.pointerHeld = false;
        input.pointerReleased = true;
        frames(1, kDt);
        input.pointerReleased = false;
        blade->entity().setActive(false);
    }
    static std::vector<Vec2> line(Vec2 from, Vec2 to, int steps) {
        std::vector<Vec2> out;
        for (int i = 0; i <= steps; ++i)
            out.push_back(from + (to - from) * (float(i) / float(steps)));
        return out;
    }
    BladeTrail* blade = nullptr;
};

TEST_F(BladeTest, AFastStrokeAcrossAPictureCutsItAlongThePathOnce) {
    Sliceable* s = fruit({0, 0});  // pixels 150..250 by 70..130
    std::vector<SliceResult> heard;
    s->addResultHandler([&](const SliceResult& r) { heard.push_back(r); });
    stroke(line({100, 90}, {300, 110}, 20));  // 10 pixels a frame
    ASSERT_EQ(heard.size(), 1u);
    // A line that rises 20 over 200 pixels: the two pieces are the lower and the upper half.
    float areas[2];
    for (int i = 0; i < 2; ++i)
        areas[i] = std::fabs(polygonArea(heard[0].pieces[size_t(i)]->get<SlicePiece>()->polygon));
    EXPECT_NEAR(areas[0] + areas[1], 6000, 0.1);
    EXPECT_NEAR(areas[0], 3000, 1);
    EXPECT_FALSE(blade->trail().empty());
}

TEST_F(BladeTest, SlowStrokesStrokesThatStayInsideAndInactiveBladesCutNothing) {
    Sliceable* s = fruit({0, 0});
    int heard = 0;
    s->addResultHandler([&](const SliceResult&) { ++heard; });
    stroke(line({100, 100}, {300, 100}, 100));  // 2 pixels a frame: 128 pixels a second
    stroke(line({170, 100}, {230, 100}, 6));    // fast, but never leaves the picture
    blade->entity().setActive(false);
    input.pointerHeld = true;
    for (const Vec2 p : line({100, 100}, {300, 100}, 20)) {
        input.pointerPosition = p;
        frames(1, kDt);
    }
    EXPECT_EQ(heard, 0);
    stroke(line({200, 100}, {300, 100}, 10));  // starting on the picture, out through its side
    EXPECT_EQ(heard, 1);
}

TEST_F(BladeTest, AnObjectIsCutOncePerStrokeTheNextOneIsCutByTheSameStroke) {
    Sliceable* a = fruit({-100, 0});
    Sliceable* b = fruit({100, 0});
    int cuts = 0;
    a->addResultHandler([&](const SliceResult&) { ++cuts; });
    b->addResultHandler([&](const SliceResult&) { ++cuts; });
    stroke(line({20, 100}, {380, 100}, 36));
    EXPECT_EQ(cuts, 2);
    EXPECT_EQ(blade->cutsThisStroke(), 2);
}

// Pieces drawn offscreen: each shows its own part of a red-and-blue picture.
class PieceRenderTest : public SlicingTest {
protected:
    PieceRenderTest() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pimpo-slice-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        std::filesystem::create_directories(dir / "sprites");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 10, 20}, right{10, 0, 10, 20};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        IMG_SavePNG(s, (dir / "sprites" / "halves.png").c_str());
        SDL_FreeSurface(s);
        auto t = OffscreenTarget::create(kW, kH);
        if (auto* err = std::get_if<std::string>(&t))
            ADD_FAILURE() << *err;
        else
            target = std::move(std::get<std::unique_ptr<OffscreenTarget>>(t));
        if (target) renderer = std::make_unique<Renderer>(target->renderer(), dir, &log);
    }
    ~PieceRenderTest() override {
        renderer.reset();
        target.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool isRed(int x, int y) const {
        const Rgba p = target->pixel(x, y);
        return p.r > 200 && p.b < 60;
    }
    bool isBlue(int x, int y) const {
        const Rgba p = target->pixel(x, y);
        return p.b > 200 && p.r < 60;
    }
    bool isBackground(int x, int y) const {
        const Rgba p = target->pixel(x, y);
        return p.r < 30 && p.g < 30 && p.b < 30;
    }
    std::filesystem::path dir;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(PieceRenderTest, EachPieceShowsItsPartOfThePictureAndFallsWithItsBody) {
    ASSERT_TRUE(renderer);
    Sliceable* s = fruit({0, 0}, "sprites/halves.png");  // pixels 150..250 by 70..130
    std::vector<EntityRef> pieces;
    s->addResultHandler([&](const SliceResult& r) { pieces = r.pieces; });
    ASSERT_TRUE(s->cut(at(0, -100), at(0, 100)));  // down the middle, where red meets blue
    frames(1, kDt);                                // the picture is gone
    ASSERT_EQ(pieces.size(), 2u);
    // Move them apart: 30 pixels each way.
    for (const EntityRef& p : pieces) {
        const Vec3 w = p->worldPosition();
        const Vec3 local = canvasEntity->inverseTransformPoint(w);
        p->setWorldPosition(at(local.x < 0 ? local.x - 30 : local.x + 30, local.y));
    }
    renderer->draw(scene);
    EXPECT_TRUE(isRed(140, 100));  // the left piece, red all over, now 120..170
    EXPECT_TRUE(isRed(165, 80));
    EXPECT_TRUE(isBackground(200, 100));  // the gap between them
    EXPECT_TRUE(isBlue(235, 100));        // the right piece, 230..280
    EXPECT_TRUE(isBlue(275, 120));
    EXPECT_TRUE(isBackground(110, 100));

    // Under gravity they fall inside the canvas and are drawn where the bodies are.
    world->setGravity({0, -40});
    frames(24, kDt);
    renderer->draw(scene);
    const float fallen = canvasEntity->inverseTransformPoint(pieces[0]->worldPosition()).y;
    EXPECT_LT(fallen, -20);
    const int y = 100 + int(std::lround(fallen));
    EXPECT_TRUE(isRed(145, y) || isBlue(255, y));
    EXPECT_TRUE(isBackground(145, 128) && isBackground(255, 128));  // nothing left at the top
}

}  // namespace
}  // namespace pimpo::test

namespace pimpo::test {
namespace {

// A body's own polygon: it rests on solid ground instead of falling through, and a sliver or a
// shape of too many corners makes none.
class PolygonBodyTest : public PhysicsTest {};

TEST_F(PolygonBodyTest, ABodysOwnPolygonRestsOnSolidGroundASliverMakesNoShape) {
    world->setGravity({0, -10});
    Entity* ground = scene.createEntity("Ground");
    ground->setLocalPosition({0, -1, 0});
    auto* solid = scene.addComponent<BoxTrigger>(*ground);
    solid->isTrigger = false;
    solid->size = {20, 1};
    struct Case {
        const char* name;
        std::vector<Vec2> corners;
        bool rests;
    };
    const Case cases[] = {
        {"triangle", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, true},
        {"sliver", {{-0.5f, 0}, {0.5f, 0}, {0, 0.0001f}}, false},
        {"nine corners", std::vector<Vec2>(9, Vec2{0, 0}), false},
    };
    float x = -8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* e = scene.createEntity(c.name);
        e->setLocalPosition({x += 4, 1, 0});
        auto* body = scene.addComponent<RigidBody>(*e);
        body->setPolygonShape(c.corners);
        frames(128, kDt);  // two seconds
        if (c.rests) {
            EXPECT_NEAR(e->worldPosition().y, -0.5f + 0.5f,
                        0.05f);  // its bottom on the ground's top
        } else {
            EXPECT_LT(e->worldPosition().y, -5);
        }
    }
}

}  // namespace
}  // namespace pimpo::test
