// BarrierSwipe: vertical swipes that start on the control move a barrier between three heights.
// SwipeCases go through the simulator as a finger makes them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dragdrop/BarrierSwipe.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// 1280 x 720 over 1920 x 1080: the control fills the middle of the screen, the barrier stands at
// x 600 with heights 300 (top), its starting y (centre) and -300 (bottom); moves take 0.2 s.
json swipeScene(float barrierY) {
    json scene = json::parse(R"({"entities": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "EventSystem", "components": [{"type": "PointerEventSystem"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "camera": "Main Camera"},
                                          {"type": "UiRect"}],
         "children": [
            {"name": "Swipe", "components": [
                {"type": "UiRect", "anchoredPosition": [0, 0], "sizeDelta": [900, 900]},
                {"type": "Image"},
                {"type": "BarrierSwipe", "movedObject": "Canvas/Barrier", "topYPosition": 300,
                 "bottomYPosition": -300, "duration": 0.2}]},
            {"name": "Barrier", "components": [
                {"type": "UiRect", "sizeDelta": [100, 100]}]}]}]})");
    scene["entities"][2]["children"][1]["components"][0]["anchoredPosition"] = {600, barrierY};
    return scene;
}

struct SwipeCase {
    const char* name;
    float startY;
    std::vector<std::pair<float, float>> swipes;  // finger movement, screen pixels
    std::vector<float> heights;                   // barrier y after each swipe
};
void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class SwipeCases : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeCases, MoveTheBarrierOneStepEach) {
    const SwipeCase& c = GetParam();
    TempContent content;
    content.write("build.json", {{"scenes", {"scenes/Swipe.json"}}});
    content.write("scenes/Swipe.json", swipeScene(c.startY));
    json input{{"seconds", 0.2 + 0.6 * double(c.swipes.size())}};
    for (size_t i = 0; i < c.swipes.size(); ++i) {
        const double at = 0.2 + 0.6 * double(i);
        const auto [dx, dy] = c.swipes[i];
        // One move straight to the end, so the drag starts with exactly this movement.
        input["events"].push_back(
            {{"at", at}, {"do", "drag"}, {"from", {640, 360}}, {"to", {640 + dx, 360 + dy}}});
        input["probes"].push_back({{"at", at + 0.5},
                                   {"entity", "Canvas/Barrier"},
                                   {"component", "UiRect"},
                                   {"field", "anchoredPosition"}});
    }
    auto sim = simulate(input, content.root());
    ASSERT_TRUE(sim);
    const auto probes = eventsOf(sim->run(), "probe");
    ASSERT_EQ(probes.size(), c.heights.size());
    for (size_t i = 0; i < probes.size(); ++i) {
        const json& at = probes[i]["value"];
        EXPECT_FLOAT_EQ(at[0].get<float>(), 600) << "swipe " << i;
        EXPECT_FLOAT_EQ(at[1].get<float>(), c.heights[i]) << "swipe " << i;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SwipeCases, ::testing::Values(
    //        name, start y, swipes (dx, dy), heights after each
    SwipeCase{"UpFromTheCentreGoesToTheTop", 0, {{0, 80}}, {300}},
    SwipeCase{"DownFromTheCentreGoesToTheBottom", 0, {{5, -80}}, {-300}},
    SwipeCase{"ExactlyDiagonalDoesNothing", 0, {{60, 60}, {-60, -60}}, {0, 0}},
    SwipeCase{"HorizontalDoesNothing", 0, {{100, 20}}, {0}},
    SwipeCase{"TowardsTheSideItIsOnStaysThere", 0, {{0, 50}, {0, 50}, {0, -50}, {0, -50},
              {0, -50}}, {300, 300, 0, -300, -300}},
    SwipeCase{"FromTheBottomUpStepsThroughTheCentre", 100, {{0, -50}, {0, 50}, {0, 50}},
              {-300, 100, 300}},
    SwipeCase{"FromTheTopDownStepsThroughTheCentre", 0, {{0, 50}, {0, -50}, {0, -50}},
              {300, 0, -300}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class SwipeUnit : public SceneTest {
protected:
    SwipeUnit() {
        tweens(scene);
        barrier = scene.addComponent<UiRect>(*scene.createEntity("Barrier"));
        barrier->setAnchoredPosition({10, 0});
        swipe = scene.addComponent<BarrierSwipe>(*scene.createEntity("Swipe"));
        swipe->movedObject = Ref<UiRect>(barrier);
        swipe->topYPosition = 300;
        swipe->bottomYPosition = -300;
        swipe->duration = 0.5f;
        frames(1);
    }
    void swipeBy(Vec2 d) { swipe->onBeginDrag(PointerEvent{{0, 0}, d, 0}); }
    UiRect* barrier = nullptr;
    BarrierSwipe* swipe = nullptr;
};

TEST_F(SwipeUnit, ASwipeDuringAMoveStartsFromWhereTheBarrierIs) {
    swipeBy({0, 30});
    frames(1);  // half way up
    const float mid = barrier->anchoredPosition().y;
    ASSERT_GT(mid, 0);
    ASSERT_LT(mid, 300);
    swipeBy({0, -30});  // above the centre: back to it
    frames(4);
    EXPECT_EQ(barrier->anchoredPosition(), (Vec2{10, 0}));
}

TEST_F(SwipeUnit, ABarrierThatIsGoneIsNotMoved) {
    scene.destroy(&barrier->entity());
    frames(1);
    swipeBy({0, 30});
    swipe->onDrag(PointerEvent{});
    frames(2);
    EXPECT_EQ(swipe->centerYPosition, 0);
}

}  // namespace
}  // namespace pimpo::test
