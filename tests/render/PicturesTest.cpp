// Pictures that keep their shape: an Image that covers or fits its rectangle without stretching,
// and particles drawn as small turned, coloured pictures. Frames drawn offscreen and read back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/media/MediaSystem.h"
#include "platform/media/ParticleSystem.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

constexpr int kW = 320, kH = 180;

// A picture of three upright stripes, red | white | blue, `w` x `h` pixels.
void writeStripes(const std::filesystem::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 colours[3] = {SDL_MapRGBA(s->format, 255, 0, 0, 255),
                               SDL_MapRGBA(s->format, 255, 255, 255, 255),
                               SDL_MapRGBA(s->format, 0, 0, 255, 255)};
    for (int i = 0; i < 3; ++i) {
        SDL_Rect r{i * w / 3, 0, w / 3, h};
        SDL_FillRect(s, &r, colours[i]);
    }
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
}

// One canvas unit is one pixel; the canvas origin is the middle of the frame (160, 90).
class PicturesTest : public SceneTest {
protected:
    PicturesTest() {
        screen = {kW, kH};
        scene.addSystem(std::make_unique<MediaSystem>(dir.root(), &log));
        Entity* cam = scene.createEntity("Main Camera");
        cam->setLocalPosition({0, 0, -10});
        scene.addComponent<Camera>(*cam)->background = Color{0, 0, 0, 1};
        canvasEntity = scene.createEntity("Canvas");
        scene.addComponent<UiRect>(*canvasEntity);
        scene.addComponent<Canvas>(*canvasEntity)->referenceResolution = {kW, kH};
        canvasEntity->get<Canvas>()->fitToCamera();
        writeStripes(dir.root() / "sprites/stripes.png", 60, 20);
        auto t = OffscreenTarget::create(kW, kH);
        target = std::move(std::get<std::unique_ptr<OffscreenTarget>>(t));
        renderer = std::make_unique<Renderer>(target->renderer(), dir.root(), &log);
    }
    Image* picture(Vec2 size) {
        Entity* e = scene.createEntity("Picture", canvasEntity);
        auto* r = scene.addComponent<UiRect>(*e);
        r->sizeDelta = size;
        r->setAnchoredPosition({0, 0});
        auto* img = scene.addComponent<Image>(*e);
        img->sprite = "sprites/stripes.png";
        return img;
    }
    // "r", "w", "b" or "k" (black background) for the pixel at canvas point (x, y).
    char colourAt(float x, float y) const {
        const Rgba p = target->pixel(int(160 + x), int(90 + y));
        if (p.r > 200 && p.g > 200 && p.b > 200) return 'w';
        if (p.r > 200 && p.g < 60 && p.b < 60) return 'r';
        if (p.b > 200 && p.r < 60 && p.g < 60) return 'b';
        if (p.r < 40 && p.g < 40 && p.b < 40) return 'k';
        return '?';
    }

    TempContent dir;
    Entity* canvasEntity = nullptr;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<Renderer> renderer;  // last: destroyed before its SDL renderer
};

// A 3:1 picture in a 120 x 120 square, probed along the middle row and the middle column.
TEST_F(PicturesTest, CoverCropsAndPreserveAspectFitsWhereStretchWouldDistort) {
    const struct {
        const char* name;
        bool cover, fit;
        const char* row;     // at x = -50, -25, 0, 25, 50
        const char* column;  // at y = 50, 25, 0, -25, -50
    } cases[] = {
        {"stretched", false, false, "rrwbb", "wwwww"},
        {"cover: only the middle third shows, filling the square", true, false, "wwwww", "wwwww"},
        {"preserveAspect: the whole picture, 120 x 40, centred", false, true, "rrwbb", "kkwkk"},
    };
    Image* img = picture({120, 120});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        img->cover = c.cover;
        img->preserveAspect = c.fit;
        renderer->draw(scene);
        std::string row, column;
        for (float t : {-50.0f, -25.0f, 0.0f, 25.0f, 50.0f}) {
            row += colourAt(t, 0);
            column += colourAt(0, -t);
        }
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
    }
    // A wide rectangle: cover keeps the whole width and crops the top and bottom.
    img->entity().get<UiRect>()->sizeDelta = {300, 40};
    img->cover = true;
    renderer->draw(scene);
    EXPECT_EQ(colourAt(-120, 0), 'r');
    EXPECT_EQ(colourAt(0, 0), 'w');
    EXPECT_EQ(colourAt(120, 0), 'b');
    EXPECT_EQ(colourAt(0, 30), 'k');  // outside the rectangle
}

TEST(ImagePlacement, CoverAndFitFollowThePicturesAspect) {
    Image img;
    img.cover = true;
    Image::Placement p = img.placement({-50, -50}, {100, 100}, {300, 100});
    EXPECT_NEAR(p.uv0.x, 1.0f / 3, 1e-5);
    EXPECT_NEAR(p.uv1.x, 2.0f / 3, 1e-5);
    EXPECT_EQ(p.uv0.y, 0);
    EXPECT_EQ(p.size, (Vec2{100, 100}));
    p = img.placement({0, 0}, {400, 100}, {100, 100});
    EXPECT_NEAR(p.uv0.y, 0.375f, 1e-5);
    EXPECT_NEAR(p.uv1.y, 0.625f, 1e-5);
    img.cover = false;
    img.preserveAspect = true;
    p = img.placement({0, 0}, {400, 100}, {100, 100});
    EXPECT_EQ(p.min, (Vec2{150, 0}));
    EXPECT_EQ(p.size, (Vec2{100, 100}));
    EXPECT_EQ(img.placement({0, 0}, {400, 100}, {0, 0}).size, (Vec2{400, 100}));  // no picture
}

// A confetti piece: the picture tinted by its colour and turned; a 40-unit square turned by 45
// degrees reaches further along the axes and less far along the diagonals than an upright one.
TEST_F(PicturesTest, ParticlesDrawTheirPictureTintedAndTurned) {
    Entity* e = scene.createEntity("Confetti", canvasEntity);
    auto* r = scene.addComponent<UiRect>(*e);
    r->setAnchoredPosition({0, 0});
    std::unique_ptr<Component> made = typeInfoOf<ParticleSystem>().create();
    auto* ps = static_cast<ParticleSystem*>(made.get());
    ps->playOnAwake = false;
    ps->startSpeed = 0;
    ps->startSize = 40;
    ps->startLifetime = 10;
    ps->startColors = {Color{1, 1, 1, 1}};
    ps->sprite = "sprites/stripes.png";
    ps->angularSpeed = 180;
    scene.addComponent(*e, std::move(made));
    ps->emit(1);
    renderer->draw(scene);
    EXPECT_EQ(colourAt(-15, 0), 'r');  // the picture, not a plain square
    EXPECT_EQ(colourAt(0, 0), 'w');
    EXPECT_EQ(colourAt(15, 0), 'b');
    EXPECT_EQ(colourAt(0, 25), 'k');
    EXPECT_NE(colourAt(17, 17), 'k');  // upright: the corner is drawn

    scene.frame(0.25f);  // 180 degrees a second: 45, one way or the other
    renderer->draw(scene);
    EXPECT_NEAR(std::fabs(ps->particles().front().rotation), 45, 1e-3);
    EXPECT_NE(colourAt(0, 25), 'k');  // a corner now points up
    EXPECT_NE(colourAt(25, 0), 'k');
    EXPECT_EQ(colourAt(17, 17), 'k');  // and the old corner is empty
}

}  // namespace
}  // namespace pimpo::test
