// Offscreen frames of the catching games at the moments that matter: a rubbed spot gone from the
// tooth, a caught fruit shown in the basket, the runner's bar filled by a reward.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycast.h"
#include "tests/support/ScreenPoints.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

// The mean colour of a square of pixels around `c` (screen pixels, origin bottom-left).
struct Mean {
    double r = 0, g = 0, b = 0;
};
Mean meanAround(const OffscreenTarget& t, Vec2 c, int half) {
    Mean m;
    int n = 0;
    for (int y = int(c.y) - half; y <= int(c.y) + half; ++y) {
        for (int x = int(c.x) - half; x <= int(c.x) + half; ++x) {
            const Rgba p = t.pixel(x, y);
            m.r += p.r, m.g += p.g, m.b += p.b, ++n;
        }
    }
    m.r /= n, m.g /= n, m.b /= n;
    return m;
}

// A point a twentieth of the way along the bar's fill, where its first part shows.
Vec2 trackStart(const Scene& scene) {
    const auto r = screenRect(*scene.find("Canvas/Bar/Fill"));
    return r ? Vec2{(*r)[0] + ((*r)[2] - (*r)[0]) / 20, ((*r)[1] + (*r)[3]) / 2} : Vec2{};
}

class CatchingRenderTest : public ::testing::Test {
protected:
    // The scene of `name` played with its bench input up to `seconds`; it can be stepped on.
    std::unique_ptr<Simulator> runTo(const std::string& name, double seconds) {
        std::ifstream file(std::filesystem::path(PIMPO_SOURCE_DIR) / "bench/inputs" /
                           (name + ".json"));
        nlohmann::json input = nlohmann::json::parse(file);
        input["scene"] = name;
        input["seconds"] = 60;
        auto sim = simulate(input, repoContent());
        while (sim && sim->clock() < seconds && sim->step()) {
        }
        return sim;
    }
    const OffscreenTarget& draw(Simulator& sim) {
        auto t = OffscreenTarget::create(1280, 720);
        target = std::move(std::get<std::unique_ptr<OffscreenTarget>>(t));
        Renderer(target->renderer(), repoContent(), nullptr).draw(sim.engine().scene());
        return *target;
    }
    std::unique_ptr<OffscreenTarget> target;
};

TEST_F(CatchingRenderTest, ARubbedAwaySpotLeavesTheToothWhite) {
    auto before = runTo("ToothBrushing", 0.5);
    ASSERT_TRUE(before);
    const Vec2 spot = *elementScreenCentre(*before->engine().scene().find("Canvas/Spot0"));
    const Mean dirty = meanAround(draw(*before), spot, 8);
    while (before->engine().scene().find("Canvas/Spot0") && before->step()) {
    }
    for (int i = 0; i < 60; ++i) before->step();  // the brush put away, the sparkle over
    const Mean clean = meanAround(draw(*before), spot, 8);
    EXPECT_LT(dirty.b, clean.b - 40);  // green-brown dirt, then white enamel
    EXPECT_GT(clean.r, 220);
    EXPECT_GT(clean.g, 220);
    EXPECT_GT(clean.b, 220);
}

TEST_F(CatchingRenderTest, ACaughtFruitShowsInTheBasketAndTheBarFills) {
    auto sim = runTo("CollectingFruit", 0.5);
    ASSERT_TRUE(sim);
    Scene& scene = sim->engine().scene();
    Entity* inBasket = scene.find("Canvas/Basket/Fruit0");
    const Vec2 barStart = trackStart(scene);
    const Mean emptyBar = meanAround(draw(*sim), barStart, 4);
    while (sim->step() && !inBasket->activeSelf()) {
    }
    ASSERT_TRUE(inBasket->activeSelf()) << "no right fruit was caught";
    const Vec2 shown = *elementScreenCentre(*inBasket);
    const OffscreenTarget& frame = draw(*sim);
    const Mean fruit = meanAround(frame, shown, 5);
    const Mean filled = meanAround(frame, barStart, 4);
    const std::string goal = inBasket->get<Image>()->sprite;
    EXPECT_NE(goal.find("fruit_"), std::string::npos);
    EXPECT_GT(std::max({fruit.r, fruit.g}) - fruit.b, 60) << goal;  // a ripe fruit, not wicker grey
    EXPECT_LT(filled.g, emptyBar.g - 30);  // the pink fill over the pale track
}

TEST_F(CatchingRenderTest, ACollectedRewardFillsTheRunnersBar) {
    auto sim = runTo("CarRunner", 0.5);
    ASSERT_TRUE(sim);
    Scene& scene = sim->engine().scene();
    const Vec2 barStart = trackStart(scene);
    const Mean emptyBar = meanAround(draw(*sim), barStart, 4);
    Image* fill = scene.find("Canvas/Bar/Fill")->get<Image>();
    while (sim->step() && fill->fillAmount < 0.3f) {
    }
    ASSERT_GE(fill->fillAmount, 0.3f);
    const Mean filled = meanAround(draw(*sim), barStart, 4);
    EXPECT_LT(filled.g, emptyBar.g - 30);
}

}  // namespace
}  // namespace pimpo::test
