// The fishing scene played through the simulator the way a child plays it: from the menu, taps
// in the water ahead of the fish until five are in the bucket, the bar full and the game back in
// the menu; the kitten's faces and the line drawn on the way.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/minigames/CharacterScenes.h"
#include "tests/support/MenuPaging.h"
#include "tests/minigames/FishingPlay.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// A run from the menu with `events`, stepped to `t` simulator seconds.
std::unique_ptr<Simulator> fishingAt(const json& events, double t) {
    auto sim =
        simulate({{"scene", "Menu"}, {"seconds", t + 30}, {"events", events}}, repoContent());
    while (sim && sim->clock() < t - 1e-9 && sim->step()) {
    }
    return sim;
}

float barAt(const json& events, double t) {
    auto sim = fishingAt(events, t);
    const Entity* fill = sim ? sim->engine().scene().find("Canvas/Bar/Fill") : nullptr;
    return fill ? fill->get<Image>()->fillAmount : -1;
}

// `first` and then taps that catch `fish` fish, found by looking at the water before each tap;
// `start` is when the fishing scene is up.
json catchTaps(json first, int fish, double start, double& end) {
    json events = std::move(first);
    double t = start;
    for (int caught = 0; caught < fish && t < start + 90;) {
        auto sim = fishingAt(events, t);
        if (!sim) break;
        const auto before = swimmers(sim->engine().scene());
        const double t0 = sim->clock();
        for (int i = 0; i < 6; ++i) sim->step();
        const auto aim = aimAhead(before, swimmers(sim->engine().scene()), sim->clock() - t0);
        t = sim->clock();
        if (!aim) {
            t += 0.3;
            continue;
        }
        const Camera* camera = sim->engine().scene().findWithTag("MainCamera")->get<Camera>();
        const Vec2 p = camera->worldToScreen(*aim);
        const float bar = barAt(events, t);
        json tried = events;
        for (const json& e : tap(t, p)) tried.push_back(e);
        if (barAt(tried, t + 2.2) > bar + 0.1f) {
            events = tried;
            ++caught;
            t += 2.2;
        } else {
            t += 0.2;  // missed: this tap is not made; look again
        }
    }
    end = t;
    return events;
}

TEST(FishingScene, FromTheMenuFiveFishFillTheBucketAndTheBarAndTheGameEnds) {
    double end = 0;
    json input{{"scene", "Menu"}};
    double buttonAt = 0.5;
    json opening = menuOpeningTaps("Fishing", 0.5, input, buttonAt);
    const size_t openingEvents = opening.size();
    // The fishing scene is up about 1.2 s after the button's tap.
    input["events"] = catchTaps(std::move(opening), 5, buttonAt + 1.7, end);
    ASSERT_EQ(input["events"].size(), openingEvents + 10) << "five catches";
    input["seconds"] = end + 8;
    const double firstTap = input["events"][openingEvents]["at"].get<double>();
    input["probes"] = {
        probeAt(firstTap + 1.0, "Mifto/MiftoBigSmile", "", "activeInHierarchy"),
        probeAt(firstTap + 1.0, "Mifto/MiftoSmile", "", "activeInHierarchy"),
        probeAt(firstTap + 1.0, "Hook", "hook", "triggeredOnce"),
        probeAt(firstTap + 2.2, "Mifto/MiftoSmile", "", "activeInHierarchy"),
        probeAt(firstTap + 2.2, "Canvas/Bar/Fill", "Image", "fillAmount"),
        probeAt(end + 1.6, "Canvas/Bar/Fill", "Image", "fillAmount"),
        probeAt(end + 1.6, "Bucket", "", "childCount"),
        probeAt(end + 1.6, "Hook", "hook", "orderInLayer"),
        probeAt(end + 2.6, "Canvas/Check", "", "activeInHierarchy"),
    };
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(probed(trace, "Mifto/MiftoBigSmile", "activeInHierarchy", firstTap + 1.0), true);
    EXPECT_EQ(probed(trace, "Mifto/MiftoSmile", "activeInHierarchy", firstTap + 1.0), false);
    EXPECT_EQ(probed(trace, "Hook", "triggeredOnce", firstTap + 1.0), false);
    EXPECT_EQ(probed(trace, "Mifto/MiftoSmile", "activeInHierarchy", firstTap + 2.2), true);
    EXPECT_NEAR(probed(trace, "Canvas/Bar/Fill", "fillAmount", firstTap + 2.2).get<double>(), 0.2,
                1e-5);
    EXPECT_NEAR(probed(trace, "Canvas/Bar/Fill", "fillAmount", end + 1.6).get<double>(), 1, 1e-5);
    EXPECT_EQ(probed(trace, "Bucket", "childCount", end + 1.6), 6);  // the splash and five fish
    EXPECT_EQ(probed(trace, "Hook", "orderInLayer", end + 1.6), 6);
    EXPECT_EQ(probed(trace, "Canvas/Check", "activeInHierarchy", end + 2.6), true);
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Menu", "Fishing", "Loading", "Menu"}));
}

TEST(FishingScene, ATapAboveTheWaterCastsNothingAndTheLineFollowsTheHook) {
    json input{{"scene", "Fishing"}, {"seconds", 2}};
    input["events"] = tap(0.5, {640, 600});  // the sky
    input["probes"] = {probeAt(1.5, "Hook", "hook", "once"),
                       probeAt(1.5, "Hook", "", "worldPosition"),
                       probeAt(1.5, "Line", "LineRenderer", "points")};
    auto sim = simulate(input, repoContent());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    EXPECT_EQ(probed(trace, "Hook", "once", 1.5), true);
    const json hookAt = probed(trace, "Hook", "worldPosition", 1.5);
    EXPECT_EQ(hookAt, json({380, 40, 0}));
    const json line = probed(trace, "Line", "points", 1.5);
    ASSERT_EQ(line.size(), 2u) << line;
    EXPECT_NEAR(line[1][1].get<double>(), 80, 1e-3);  // the hook's eye, 40 above it
}

}  // namespace
}  // namespace pimpo::test
