// The engine pieces of the painting games: a StampLayer draws its children from a kept picture
// exactly as they would be drawn one by one, through appends and removals; materials tint images
// and lend their texture; world-space particles stay where they were born; the content check
// reports bad and missing materials.
#include <gtest/gtest.h>

#include <cmath>

#include "game/Registration.h"
#include "platform/core/Registry.h"
#include "platform/media/MaterialCheck.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/ParticleSystem.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/StampLayer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

constexpr int kW = 320, kH = 180;

// One canvas unit is one pixel; the canvas origin is the frame's middle.
class PaintingRender : public SceneTest {
protected:
    PaintingRender() {
        registerAll(registry);
        screen = {kW, kH};
        Entity* cam = scene.createEntity("Main Camera");
        cam->setTag("MainCamera");
        cam->setLocalPosition({0, 0, -10});
        scene.addComponent<Camera>(*cam)->background = Color{0, 0, 0, 1};
        canvasEntity = scene.createEntity("Canvas");
        auto* canvas = scene.addComponent<Canvas>(*canvasEntity);
        canvas->referenceResolution = {kW, kH};
        scene.addComponent<UiRect>(*canvasEntity);
        canvas->fitToCamera();
        auto made = OffscreenTarget::create(kW, kH);
        target = std::move(std::get<std::unique_ptr<OffscreenTarget>>(made));
        renderer = std::make_unique<Renderer>(target->renderer(), content.root(), &log);
    }
    Entity* element(Entity* parent, Vec2 pos, Vec2 size) {
        Entity* e = scene.createEntity("E", parent ? parent : canvasEntity);
        auto* r = scene.addComponent<UiRect>(*e);
        r->sizeDelta = size;
        r->setAnchoredPosition(pos);
        return e;
    }
    Image* image(Entity* parent, Vec2 pos, Vec2 size, Color c) {
        auto* img = scene.addComponent<Image>(*element(parent, pos, size));
        img->color = c;
        return img;
    }
    // Every pixel of the frame, row by row.
    std::vector<Rgba> frame() {
        renderer->draw(scene);
        std::vector<Rgba> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out.push_back(target->pixel(x, y));
        return out;
    }
    // Pixels of `a` matched by no pixel of `b` within one pixel: the software renderer truncates
    // rectangle edges, so an edge may land a pixel apart when drawn at another offset.
    static int differing(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        auto close = [](Rgba p, Rgba q) {
            return std::abs(p.r - q.r) <= 2 && std::abs(p.g - q.g) <= 2 && std::abs(p.b - q.b) <= 2;
        };
        int n = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                bool matched = false;
                for (int dy = -1; dy <= 1 && !matched; ++dy)
                    for (int dx = -1; dx <= 1 && !matched; ++dx) {
                        const int u = x + dx, v = y + dy;
                        if (u >= 0 && v >= 0 && u < kW && v < kH)
                            matched = close(a[size_t(y * kW + x)], b[size_t(v * kW + u)]);
                    }
                n += !matched;
            }
        }
        return n;
    }

    TempContent content;
    Entity* canvasEntity = nullptr;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(PaintingRender, AStampLayerShowsWhatItsChildrenWouldDrawThroughAppendsAndRemovals) {
    image(nullptr, {0, 0}, {kW, kH}, {0.9f, 0.85f, 0.7f, 1});  // a wall behind
    Entity* layer = element(nullptr, {10, 0}, {200, 120});
    auto* stamps = scene.addComponent<StampLayer>(*layer);
    Random r(3);
    auto stamp = [&] {
        image(layer, {r.range(-120.0f, 120.0f), r.range(-70.0f, 70.0f)}, {18, 18},
              {r.range(0.0f, 1.0f), r.range(0.0f, 1.0f), r.range(0.0f, 1.0f), 1});
    };
    auto compare = [&](const char* when) {
        const std::vector<Rgba> kept = frame();
        stamps->setEnabled(false);
        // One by one, clipped to the layer's rectangle as the picture is.
        auto* mask = scene.addComponent<Mask>(*layer);
        scene.addComponent<Image>(*layer)->color = {0, 0, 0, 0};
        const std::vector<Rgba> direct = frame();
        scene.destroy(mask);
        scene.destroy(layer->get<Image>());
        scene.frame(0.1f);
        stamps->setEnabled(true);
        // A moved layer's edge may round a pixel apart from a mask's clip: at most a line of them.
        EXPECT_LE(differing(kept, direct), 40) << when;
    };
    for (int i = 0; i < 150; ++i) stamp();
    compare("first picture");
    for (int i = 0; i < 40; ++i) stamp();
    compare("after appends");
    scene.destroy(layer->child(7));
    scene.frame(0.1f);
    compare("after a removal");
    layer->get<UiRect>()->setAnchoredPosition({-30, 10});
    compare("after a move");
}

TEST_F(PaintingRender, MaterialsTintImagesAndLendTheirTexture) {
    content.write("materials/blue.json", {{"color", "#0000FF"}});
    content.write("materials/half.json",
                  {{"color", {1, 0.5, 1, 1}}, {"texture", "sprites/none.png"}});
    auto* tinted = image(nullptr, {-100, 0}, {40, 40}, {1, 1, 1, 1});
    tinted->material.path = "materials/blue.json";
    auto* mixed = image(nullptr, {0, 0}, {40, 40}, {1, 1, 0, 1});
    mixed->material.path = "materials/blue.json";  // yellow times blue: black
    auto* missing = image(nullptr, {100, 0}, {40, 40}, {1, 1, 1, 1});
    missing->material.path = "materials/gone.json";
    renderer->draw(scene);
    EXPECT_EQ(target->pixel(60, 90), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(target->pixel(160, 90), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(target->pixel(260, 90), (Rgba{255, 0, 255, 255}));  // magenta, as a missing sprite
    renderer->draw(scene);
    int reported = 0;
    for (const auto& l : take())
        reported += l.find("cannot read material materials/gone.json") == 0;
    EXPECT_EQ(reported, 1);
}

TEST_F(PaintingRender, WorldSpaceParticlesStayWhereTheyWereBorn) {
    scene.addSystem(std::make_unique<MediaSystem>(content.root(), &log));
    Entity* e = element(nullptr, {-100, 0}, {10, 10});
    std::unique_ptr<Component> c = typeInfoOf<ParticleSystem>().create();
    auto* trail = static_cast<ParticleSystem*>(c.get());
    trail->worldSpace = true;
    trail->startSpeed = 0;
    trail->startLifetime = 10;
    trail->emissionRate = 60;
    trail->startSize = 6;
    trail->startColor = {1, 1, 1, 1};
    scene.addComponent(*e, std::move(c));
    for (int i = 0; i < 20; ++i) {
        e->get<UiRect>()->setAnchoredPosition({-100 + 10.0f * float(i), 0});
        scene.frame(1.0f / 60);
    }
    ASSERT_GE(trail->particleCount(), 19);
    renderer->draw(scene);
    // A trail from where it started to where it is, not a blob at the emitter.
    EXPECT_GT(target->pixel(160 - 100, 90).r, 200);
    EXPECT_GT(target->pixel(160, 90).r, 200);
    const float firstX = trail->particles().front().position.x;
    const float lastX = trail->particles().back().position.x;
    EXPECT_LT(firstX, lastX);
}

TEST_F(PaintingRender, TheContentCheckReportsBadAndMissingMaterials) {
    content.write("build.json", {{"scenes", {"scenes/A.json"}}});
    content.write("materials/ok.json", {{"color", "#FF0000"}});
    content.writeText("materials/bad.json", R"({"colour": "#FF0000"})");
    content.write("scenes/A.json", nlohmann::json::parse(R"({"entities": [
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
          {"name": "Good", "components": [{"type": "UiRect"},
              {"type": "Image", "material": "materials/ok.json"}]},
          {"name": "Gone", "components": [{"type": "UiRect"},
              {"type": "Image", "material": "materials/gone.json"}]}]}]})"));
    const std::vector<LoadError> errors = checkMaterialContent(content.root(), registry);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].text().find("materials/bad.json"), std::string::npos) << errors[0].text();
    EXPECT_NE(errors[0].text().find("colour"), std::string::npos) << errors[0].text();
    EXPECT_NE(errors[1].text().find("material \"materials/gone.json\" (Image.material on "
                                    "\"Canvas/Gone\") does not load"),
              std::string::npos)
        << errors[1].text();
}

}  // namespace
}  // namespace pimpo::test
