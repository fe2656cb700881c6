// Skeletons drawn offscreen inside a canvas: each picture through its bone, the animation's pose
// of the moment, the skin's pictures, and the tint and fades of the element.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/media/SkeletalAnimation.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiRect.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

constexpr int kW = 320, kH = 180;  // one canvas unit per pixel, the canvas origin at (160, 90)

// Writes an 8 x 8 picture in one opaque colour. The drawn size comes from the attachment's "size",
// 20 x 20 here, so the pixel count of the file does not affect the checks. Folders are made first
// because saving does not create them, and the surface belongs to this function, which frees it.
void solidPng(const std::filesystem::path& file, uint8_t r, uint8_t g, uint8_t b) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// Builds a camera, a canvas the size of the target, a holder and a skeleton inside it, then reads
// single pixels after drawing. Component types have to be registered before the scene is built
// from them.
class SkeletonDrawTest : public MediaTest {
protected:
    SkeletonDrawTest() {
        registry.add<UiRect>();
        registry.add<Canvas>();
        registry.add<Camera>();
        registry.add<CanvasGroup>();
        screen = {kW, kH};
        solidPng(content.root() / "red.png", 255, 0, 0);
        solidPng(content.root() / "blue.png", 0, 0, 255);
        content.writeText("skeletons/arm.json", R"({
          "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "position": [40, 0]}],
          "slots": [{"name": "hand", "bone": "arm", "attachment": "box"}],
          "skins": {"default": {"hand": {"box": {"sprite": "red.png", "size": [20, 20]}}},
                    "blue": {"hand": {"box": {"sprite": "blue.png", "size": [20, 20]}}}},
          "animations": [{"name": "swing", "duration": 1,
            "bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}}]
        })");
        Entity* cam = scene.createEntity("Main Camera");
        cam->setTag("MainCamera");
        cam->setLocalPosition({0, 0, -10});
        auto* camera = scene.addComponent<Camera>(*cam);
        camera->orthographicSize = 5;
        camera->background = {0, 0, 0, 1};
        Entity* ce = scene.createEntity("Canvas");
        auto* canvas = scene.addComponent<Canvas>(*ce);
        // The reference resolution equals the screen size, so canvas units and pixels match and
        // expected positions can be read straight off the bone numbers.
        canvas->referenceResolution = {kW, kH};
        scene.addComponent<UiRect>(*ce);
        canvas->fitToCamera();
        // A parent of its own for the skeleton, so that a test can fade the group without touching
        // the skeleton's tint.
        holder = scene.createEntity("Holder", ce);
        scene.addComponent<UiRect>(*holder)->sizeDelta = {kW, kH};
        Entity* e = scene.createEntity("Cat", holder);
        scene.addComponent<UiRect>(*e)->sizeDelta = {100, 100};
        skeleton = add<SkeletalAnimation>(e, [](SkeletalAnimation& s) {
            s.skeleton = "skeletons/arm.json";
            s.animationName = "swing";
            // Lets the animation stop at its last key, which the final check of the bone test
            // needs.
            s.loop = false;
        });
        auto t = OffscreenTarget::create(kW, kH);
        target = std::move(std::get<std::unique_ptr<OffscreenTarget>>(t));
        renderer = std::make_unique<Renderer>(target->renderer(), content.root(), &log);
    }
    ~SkeletonDrawTest() override {
        // The renderer was built on the target's own renderer, so it has to go before the target
        // does.
        renderer.reset();
        target.reset();
    }

    // Draws the scene again on each call, so the pixel shows the state at that moment. Pixel y
    // counts upwards, as on the canvas: a bone 40 units above the origin is found at y = 90 + 40 =
    // 130.
    Rgba at(int x, int y) {
        renderer->draw(scene);
        return target->pixel(x, y);
    }

    Entity* holder = nullptr;
    SkeletalAnimation* skeleton = nullptr;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(SkeletonDrawTest, PicturesFollowTheirBonesAsTheAnimationRuns) {
    EXPECT_EQ(at(200, 90), (Rgba{255, 0, 0, 255}));  // the arm 40 units right of the origin
    EXPECT_EQ(at(160, 130), (Rgba{0, 0, 0, 255}));
    frames(2);  // 45 degrees
    // The arm's centre is now 28.28 right of and above the origin, so at about (188, 118). The old
    // place at (200, 90) lies outside the 20 x 20 square, even with the square turned.
    EXPECT_EQ(at(188, 118), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(200, 90), (Rgba{0, 0, 0, 255}));
    // Six frames in all are 1.5 s, past the duration of 1 s. A looping animation would be back at
    // 45 degrees here.
    frames(4);  // held at 90 degrees: straight up
    EXPECT_EQ(at(160, 130), (Rgba{255, 0, 0, 255}));
}

TEST_F(SkeletonDrawTest, TheSkinChangesThePictureAndFadesHideIt) {
    skeleton->setSkin({"blue"});
    EXPECT_EQ(at(200, 90), (Rgba{0, 0, 255, 255}));
    auto* group = scene.addComponent<CanvasGroup>(*holder);
    group->alpha = 0.5f;
    const Rgba half = at(200, 90);
    // Full blue at alpha 0.5 over the black background is 255 x 0.5 = 127.5; the margin of 2
    // leaves room for rounding in the blend.
    EXPECT_NEAR(half.b, 128, 2);
    // The group is made opaque again, so the fade that follows acts through the skeleton's own
    // colour alone.
    group->alpha = 1;
    fade(Ref<SkeletalAnimation>(skeleton), 0, 0.5f);
    // Three frames are 0.75 s, longer than the fade of 0.5 s, so the tween has finished and the
    // alpha is exactly 0.
    frames(3);
    EXPECT_EQ(at(200, 90), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(skeleton->color.a, 0);
}

}  // namespace
}  // namespace pimpo::test
