// The renderer seen from outside: frames drawn offscreen and read back pixel by pixel, the way a
// person would look at them (colours at points, coverage of areas), never exact glyph shapes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/media/LineRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

constexpr int kW = 320, kH = 180;
const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kWhite{1, 1, 1, 1};

// Compares red, green and blue but not alpha. Each float channel is scaled to 0..255 and rounded,
// so 0.4 becomes 102, and a pixel may then differ by `tolerance` levels per channel, which absorbs
// blending and rounding.
bool near(Rgba p, Color c, int tolerance = 3) {
    auto ch = [](float v) { return int(v * 255 + 0.5f); };
    return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
           std::abs(p.b - ch(c.b)) <= tolerance;
}

// The result of create() holds either the target or an error string. An error is recorded as a
// test failure and turned into a null pointer.
std::unique_ptr<OffscreenTarget> makeTarget(int w, int h) {
    auto t = OffscreenTarget::create(w, h);
    if (auto* err = std::get_if<std::string>(&t)) {
        // ADD_FAILURE, not an ASSERT macro: a fatal assertion returns without a value, which a
        // function with a result cannot do.
        ADD_FAILURE() << *err;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<OffscreenTarget>>(t));
}

// A camera and a root canvas of kW x kH canvas units on a kW x kH target: one canvas unit is one
// pixel, and the canvas origin is the middle of the frame (160, 90 in screen pixels).
class RendererTest : public SceneTest {
protected:
    RendererTest() {
        registry.add<UiRect>();
        registry.add<Canvas>();
        registry.add<Camera>();
        // Screen, reference resolution and target share one size. The pixel positions worked out
        // in the tests rest on that 1:1 scale, so change all three together.
        screen = {kW, kH};
        Entity* cam = scene.createEntity("Main Camera");
        cam->setTag("MainCamera");
        cam->setLocalPosition({0, 0, -10});
        camera = scene.addComponent<Camera>(*cam);
        // Half the height of the view in world units: 10 units over 180 pixels. The probe points
        // of the world renderer test are computed from this.
        camera->orthographicSize = 5;
        camera->background = kBlack;
        canvasEntity = scene.createEntity("Canvas");
        canvas = scene.addComponent<Canvas>(*canvasEntity);
        canvas->referenceResolution = {kW, kH};
        scene.addComponent<UiRect>(*canvasEntity);
        // Called by hand, because draw() renders the scene without running a scene frame first.
        canvas->fitToCamera();
        // The target has to exist before the renderer, which draws through the SDL renderer the
        // target hands out.
        target = makeTarget(kW, kH);
        renderer = std::make_unique<Renderer>(target->renderer(), content, &log);
    }

    // An element centred at `pos` (canvas units from the parent's centre) of `size`.
    Entity* element(const char* name, Vec2 pos, Vec2 size, Entity* parent = nullptr) {
        // Without a parent the element hangs from the root canvas, so `pos` counts from the middle
        // of the frame: {40, -20} lands at pixel (200, 70).
        Entity* e = scene.createEntity(name, parent ? parent : canvasEntity);
        auto* r = scene.addComponent<UiRect>(*e);
        r->sizeDelta = size;
        r->setAnchoredPosition(pos);
        return e;
    }
    // An element with an Image and no sprite set, which shows as a plain rectangle of `color`.
    // Tests use the returned pointer to change the image between draws and to reach its entity.
    Image* image(const char* name, Vec2 pos, Vec2 size, Color color, Entity* parent = nullptr) {
        auto* img = scene.addComponent<Image>(*element(name, pos, size, parent));
        img->color = color;
        return img;
    }
    // Renders the scene as it stands and does not advance it. Changed properties show at the next
    // draw(), while a destroyed entity needs a frame to run first.
    void draw() { renderer->draw(scene); }
    // Rows count upwards, as canvas units do: an element at canvas (0, 60) is read at (160, 150),
    // not at (160, 30).
    Rgba at(int x, int y) const { return target->pixel(x, y); }
    // Pixels of row y within [x0, x1) whose colour is near `c`.
    int countRow(int y, int x0, int x1, Color c) const {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += near(at(x, y), c);
        return n;
    }

    // Content root for tests that load no sprites; the sprite test replaces the renderer with one
    // rooted in its own directory.
    std::filesystem::path content = std::filesystem::temp_directory_path();
    Camera* camera = nullptr;
    Entity* canvasEntity = nullptr;
    Canvas* canvas = nullptr;
    // Declared before `renderer`, because members are destroyed in reverse order and the renderer
    // must go before the SDL renderer it borrows from here.
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, ImageCoversItsRectangleOverTheBackground) {
    // Three different channel values, so that a swap of channels would show.
    camera->background = Color{0.2f, 0.4f, 0.6f, 1};
    image("Box", {40, -20}, {100, 50}, kRed);  // pixels x 150..250, y 45..95
    draw();
    EXPECT_TRUE(near(at(200, 70), kRed));
    EXPECT_TRUE(near(at(151, 46), kRed));
    EXPECT_TRUE(near(at(248, 93), kRed));
    // The first four points lie three pixels beyond the left, right, lower and upper edges. That
    // leaves room for an edge rounded by a pixel yet still catches a box of the wrong size or
    // place.
    for (auto [x, y] : {std::pair{147, 70}, {253, 70}, {200, 42}, {200, 98}, {5, 5}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_TRUE(near(at(x, y), camera->background));
    }
}

TEST_F(RendererTest, FillAmountDrawsOnlyItsShare) {
    // A 100 x 100 square centred on the frame: pixels 110..210 by 40..140.
    struct Case {
        const char* name;
        int method;
        float amount;
        std::vector<std::pair<int, int>> filled, empty;
    };
    // Horizontal fill grows from the left: half covers x 110..160, so 155 is red and 165 is not.
    // Radial fill turns clockwise from the top, a quadrant per 0.25: upper right, lower right,
    // lower left, with the upper left filled last.
    const Case cases[] = {
        {"horizontal half",
         Image::kFillHorizontal,
         0.5f,
         {{112, 90}, {155, 50}, {155, 130}},
         {{165, 90}, {205, 90}}},
        {"horizontal none", Image::kFillHorizontal, 0, {}, {{112, 90}, {160, 90}}},
        {"radial quarter: upper right",
         Image::kFillRadial,
         0.25f,
         {{185, 115}, {165, 135}, {205, 95}},
         {{135, 115}, {135, 65}, {185, 65}}},
        {"radial half: right",
         Image::kFillRadial,
         0.5f,
         {{185, 115}, {185, 65}},
         {{135, 115}, {135, 65}}},
        {"radial three quarters",
         Image::kFillRadial,
         0.75f,
         {{185, 115}, {185, 65}, {135, 65}},
         {{135, 115}}},
    };
    Image* img = image("Fill", {0, 0}, {100, 100}, kRed);
    // One image is altered between draws, so the cases also show that a frame keeps nothing of the
    // previous fill.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        img->fillMethod = k.method;
        img->fillAmount = k.amount;
        draw();
        for (auto [x, y] : k.filled) EXPECT_TRUE(near(at(x, y), kRed)) << x << "," << y;
        for (auto [x, y] : k.empty) EXPECT_TRUE(near(at(x, y), kBlack)) << x << "," << y;
    }
    // Horizontal half: the middle row is red exactly over the left 50 pixels.
    img->fillMethod = Image::kFillHorizontal;
    img->fillAmount = 0.5f;
    draw();
    // The scan runs 10 pixels past both sides of the square, so red spilling outside it would
    // raise the count too. One pixel of slack is for edge rounding.
    EXPECT_NEAR(countRow(90, 100, 220, kRed), 50, 1);
}

TEST_F(RendererTest, CanvasGroupAlphasMultiplyDownTheTree) {
    struct Case {
        const char* name;
        float outer, inner;
        bool innerEnabled;
        int expected;  // grey level of a white image on black
    };
    // The expected level is 255 times the product of the alphas of the enabled groups: 255 * 0.5 *
    // 0.5 = 63.75, about 64. A disabled group counts as 1, which leaves 128.
    const Case cases[] = {
        {"no group effect", 1, 1, true, 255}, {"outer half", 0.5f, 1, true, 128},
        {"both half", 0.5f, 0.5f, true, 64},  {"disabled inner ignored", 0.5f, 0.5f, false, 128},
        {"outer zero", 0, 1, true, 0},
    };
    Entity* outer = element("Outer", {0, 0}, {200, 100});
    Entity* inner = element("Inner", {0, 0}, {200, 100}, outer);
    auto* g1 = scene.addComponent<CanvasGroup>(*outer);
    auto* g2 = scene.addComponent<CanvasGroup>(*inner);
    // Placed under Inner, so both groups are its ancestors.
    image("White", {0, 0}, {40, 40}, kWhite, inner);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g1->alpha = k.outer;
        g2->alpha = k.inner;
        g2->setEnabled(k.innerEnabled);
        draw();
        // A white image on black is grey at any alpha, so one channel is enough.
        EXPECT_NEAR(at(160, 90).r, k.expected, 3);
    }
}

TEST_F(RendererTest, RotatedElementTurnsWithItsParent) {
    // A 100 x 100 square turned by 45 degrees (through its parent) becomes a diamond.
    Entity* turn = element("Turn", {0, 0}, {10, 10});
    // The turn is set on the parent and not on the square, so it must be inherited to show at all.
    turn->setLocalEuler({0, 0, 45});
    image("Square", {0, 0}, {100, 100}, kRed, turn);
    draw();
    // The diamond's corners lie 50 * sqrt(2), about 70.7 pixels, from the centre, so 62 along an
    // axis is inside, though an upright square would end at 50. The point (45, 45) is the reverse:
    // inside the upright square, but 45 + 45 = 90 exceeds 70.7.
    EXPECT_TRUE(near(at(160 + 62, 90), kRed));  // a corner now points right
    EXPECT_TRUE(near(at(160, 90 + 62), kRed));
    EXPECT_TRUE(near(at(160 + 45, 90 + 45), kBlack));  // the old corner is empty
    EXPECT_TRUE(near(at(160 - 45, 90 - 45), kBlack));
}

TEST_F(RendererTest, TextDrawsCyrillicInsideItsRectangleWhereAligned) {
    struct Case {
        const char* name;
        Vec2 alignment;
        int x0, x1;  // where the ink must be (screen x), within the 300 x 60 rectangle 10..310
    };
    const Case cases[] = {
        {"left", {0, 0.5f}, 10, 160},
        {"centre", {0.5f, 0.5f}, 85, 235},
        {"right", {1, 0.5f}, 160, 310},
    };
    Entity* e = element("Label", {0, 0}, {300, 60});
    auto* text = scene.addComponent<Text>(*e);
    // Each of these letters takes two bytes in UTF-8, so text read byte by byte would not give the
    // right glyphs.
    text->text = "Привет";
    text->fontSize = 30;
    text->color = kWhite;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        text->alignment = k.alignment;
        draw();
        int inside = 0, outside = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Pixels at half brightness or less, such as the soft edges of glyphs, are not
                // counted as ink on either side.
                const bool ink = at(x, y).r > 128;
                // Rows 60..120 are the label's 60 units of height around row 90. The x range is
                // half the label's width, placed according to the alignment.
                const bool inRange = x >= k.x0 && x < k.x1 && y >= 60 && y < 120;
                (inRange ? inside : outside) += ink;
            }
        }
        // A loose lower bound that proves something was drawn without depending on the font's
        // exact shapes. The zero below it is the strict part: no ink may leave the expected half.
        EXPECT_GT(inside, 150);
        EXPECT_EQ(outside, 0);
    }
    text->alignment = {0.5f, 0.5f};
    text->color = Color{1, 1, 1, 0};
    draw();
    EXPECT_EQ(countRow(90, 0, kW, kBlack), kW) << "a transparent label leaves no ink";
}

TEST_F(RendererTest, MaskClipsChildrenToItsRectangle) {
    Image* maskImage = image("Mask", {0, 0}, {100, 60}, kBlue);  // pixels 110..210 by 60..120
    // The mask shares its entity with the blue image, which is therefore the mask's own graphic,
    // while the red images are children to be clipped.
    auto* mask = scene.addComponent<Mask>(maskImage->entity());
    image("Wide", {0, 0}, {300, 20}, kRed, &maskImage->entity());
    image("Outside", {0, 60}, {40, 40}, kRed, &maskImage->entity());  // wholly outside the mask
    draw();
    EXPECT_TRUE(near(at(160, 90), kRed));
    EXPECT_TRUE(near(at(112, 90), kRed));
    EXPECT_TRUE(near(at(105, 90), kBlack));
    EXPECT_TRUE(near(at(215, 90), kBlack));
    // Row 110 is inside the mask but above the wide child, which covers rows 80..100, so the
    // mask's graphic shows here.
    EXPECT_TRUE(near(at(160, 110), kBlue));
    EXPECT_TRUE(near(at(160, 150), kBlack));

    mask->showMaskGraphic = false;
    draw();
    EXPECT_TRUE(near(at(160, 110), kBlack)) << "a hidden mask graphic only clips";
    EXPECT_TRUE(near(at(112, 90), kRed));

    mask->setEnabled(false);
    draw();
    // Pixel 105 is left of the mask's edge at 110 but within the wide child, which spans 10..310.
    EXPECT_TRUE(near(at(105, 90), kRed)) << "a disabled mask clips nothing";
    EXPECT_TRUE(near(at(160, 150), kRed));
}

TEST_F(RendererTest, TreeOrderPutsChildrenAndLaterSiblingsOnTopAndSkipsWhatIsOff) {
    Image* parent = image("Parent", {-60, 0}, {60, 60}, kRed);
    image("Child", {0, 0}, {20, 20}, kBlue, &parent->entity());
    image("First", {60, 0}, {60, 60}, kRed);
    image("Second", {60, 0}, {20, 20}, kBlue);
    Image* hidden = image("Hidden", {0, 60}, {20, 20}, kWhite);
    Image* off = image("Off", {0, -60}, {20, 20}, kWhite);
    // Two separate ways to be off: an inactive entity and a disabled component on an active
    // entity.
    hidden->entity().setActive(false);
    off->setEnabled(false);
    draw();
    EXPECT_TRUE(near(at(100, 90), kBlue));
    EXPECT_TRUE(near(at(220, 90), kBlue));
    EXPECT_TRUE(near(at(160, 150), kBlack));
    EXPECT_TRUE(near(at(160, 30), kBlack));

    // A removed element is simply gone from the next frame.
    scene.destroy(&parent->entity());
    frames(1);
    draw();
    // Black, not blue or red: the child went together with its parent.
    EXPECT_TRUE(near(at(100, 90), kBlack));
}

TEST_F(RendererTest, WorldRenderersDrawBySortingOrderBeneathCanvases) {
    // World: 10 world units are 180 pixels, so 1 unit is 18 pixels.
    Entity* a = scene.createEntity("Top");
    auto* top = scene.addComponent<SpriteRenderer>(*a);
    top->color = kBlue;
    // The sprite made first gets the higher order, so creation order alone would wrongly leave red
    // on top at the centre.
    top->sortingOrder = 1;
    top->size = {4, 4};
    Entity* b = scene.createEntity("Bottom");
    auto* bottom = scene.addComponent<SpriteRenderer>(*b);
    bottom->color = kRed;
    bottom->size = {8, 2};
    Entity* l = scene.createEntity("Line");
    auto* line = scene.addComponent<LineRenderer>(*l);
    line->points = {{-8, -4, 0}, {8, -4, 0}};
    line->width = 0.5f;
    line->color = kWhite;
    Entity* emitter = scene.createEntity("Sparks");
    emitter->setLocalPosition({-6, 3, 0});
    auto* sparks = scene.addComponent<ParticleSystem>(*emitter);
    // Keeps the system from emitting by itself, so the single particle below is the whole picture
    // of it.
    sparks->playOnAwake = false;
    sparks->startColor = kWhite;
    sparks->emit(1);  // one particle of 1 unit at the emitter, not moved yet
    // Lands at pixel x 100, within the red sprite's 88..232, so green there shows that the canvas
    // covers the world.
    image("Over", {-60, 0}, {10, 10}, Color{0, 1, 0, 1});
    draw();
    EXPECT_TRUE(near(at(160 - 108, 90 + 54), kWhite));
    EXPECT_TRUE(near(at(160 - 108 + 12, 90 + 54), kBlack));
    EXPECT_TRUE(near(at(160, 90), kBlue));
    EXPECT_TRUE(near(at(160 + 54, 90), kRed));  // 3 units right: only the wide sprite
    EXPECT_TRUE(near(at(160 - 60, 90), Color{0, 1, 0, 1}));
    // Four units are 72 pixels, which puts the line on row 18. Its width of 0.5 is 9 pixels, so
    // row 10 is already clear of it.
    EXPECT_TRUE(near(at(160, 90 - 72), kWhite));  // the line, 4 units down
    EXPECT_TRUE(near(at(160, 90 - 72 - 8), kBlack));
}

TEST_F(RendererTest, ParticlesInsideACanvasDrawInTreeOrderAboveEarlierSiblings) {
    // A full-canvas background, then a burst element, then a later sibling over part of it.
    image("Background", {0, 0}, {kW, kH}, kBlue);
    Entity* burst = element("Burst", {-40, 0}, {10, 10});
    auto* sparks = scene.addComponent<ParticleSystem>(*burst);
    sparks->playOnAwake = false;
    sparks->startColor = kWhite;
    sparks->startSize = 20;
    sparks->emit(1);  // one 20-unit particle at the element's centre
    image("Later", {-30, 0}, {10, 10}, kRed);
    auto* group = scene.addComponent<CanvasGroup>(*burst);
    draw();
    // The particle covers x 110..130 and the later sibling 125..135, so 115 belongs to the
    // particle alone.
    EXPECT_TRUE(near(at(160 - 45, 90), kWhite));  // above the background
    EXPECT_TRUE(near(at(160 - 30, 90), kRed));    // beneath the later sibling
    group->alpha = 0.5f;
    draw();
    // Red is the channel to read: the blue background has none, so half of the particle's white
    // gives 128, while blue would stay at 255 either way.
    EXPECT_NEAR(at(160 - 45, 90).r, 128, 3);  // the group's alpha reaches the particles
}

TEST_F(RendererTest, RootCanvasesDrawBySortingOrder) {
    // A canvas made later but sorted lower goes beneath; raising it puts it on top.
    image("Main", {0, 0}, {40, 40}, kRed);
    Entity* otherEntity = scene.createEntity("Other");
    auto* other = scene.addComponent<Canvas>(*otherEntity);
    other->referenceResolution = {kW, kH};
    scene.addComponent<UiRect>(*otherEntity);
    other->fitToCamera();
    // Below the main canvas, whose order is left at its default.
    other->sortingOrder = -1;
    image("Under", {0, 0}, {80, 80}, kBlue, otherEntity);
    draw();
    EXPECT_TRUE(near(at(160, 90), kRed));
    // Pixel 195 is outside the red square (140..180) but inside the blue one (120..200), so the
    // lower canvas is still drawn around the upper.
    EXPECT_TRUE(near(at(195, 90), kBlue));
    other->sortingOrder = 1;
    draw();
    EXPECT_TRUE(near(at(160, 90), kBlue));
    otherEntity->setActive(false);
    draw();
    EXPECT_TRUE(near(at(160, 90), kRed));
    EXPECT_TRUE(near(at(195, 90), kBlack));
}

// Writes a 4 x 4 PNG of one colour.
void writePng(const std::filesystem::path& file, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // Saving a PNG does not create missing directories.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
}

TEST_F(RendererTest, SpritesLoadOnceAndAMissingOneShowsMagentaAndLogsOnce) {
    TempContent dir;
    writePng(dir.root() / "sprites/white.png", {255, 255, 255, 255});
    renderer = std::make_unique<Renderer>(target->renderer(), dir.root(), &log);
    Image* tinted = image("Tinted", {-60, 0}, {40, 40}, Color{0, 1, 0, 1});
    tinted->sprite = "sprites/white.png";
    image("Again", {0, 0}, {40, 40}, kWhite)->sprite = "sprites/white.png";
    image("Missing", {60, 0}, {40, 40}, kWhite)->sprite = "sprites/none.png";
    // Drawn twice on purpose: the counts below must not grow with a second frame.
    draw();
    draw();
    EXPECT_TRUE(near(at(100, 90), Color{0, 1, 0, 1}));
    EXPECT_TRUE(near(at(160, 90), kWhite));
    EXPECT_TRUE(near(at(220, 90), Color{1, 0, 1, 1}));
    // One load for white.png, shared by two images, and one for the failed attempt at none.png,
    // which is not repeated in the second frame.
    EXPECT_EQ(renderer->textures().loads(), 2);
    int missingLines = 0;
    for (const auto& line : lines)
        missingLines += line.find("sprites/none.png") != std::string::npos;
    EXPECT_EQ(missingLines, 1);
}

}  // namespace
}  // namespace pimpo::test
