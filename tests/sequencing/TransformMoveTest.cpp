// Constant motion of one entity: modes, rates, own axes and the enabled switch.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/UiRect.h"
#include "sequencing/TransformMove.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// Compares each axis within 0.001, since rates summed over frames and rotated axes carry rounding;
// `what` names the case in a failure.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// Builds movers whose settings are complete before the scene first sees them.
class TransformMoveTest : public SceneTest {
protected:
    // An entity (with a UiRect when asked) carrying a TransformMove configured before it is
    // attached, as a scene file would.
    TransformMove* mover(Entity* e, const std::function<void(TransformMove&)>& configure,
                         bool enabled = true) {
        // Created detached from any entity, so that neither the settings nor the enabled state
        // change after attaching.
        std::unique_ptr<Component> c = typeInfoOf<TransformMove>().create();
        // The plain pointer is taken before ownership moves to the scene. It stays usable for as
        // long as the component lives there.
        auto* m = static_cast<TransformMove*>(c.get());
        configure(*m);
        m->setEnabled(enabled);
        scene.addComponent(*e, std::move(c));
        return m;
    }
};

// `setup` is a list of words: the TransformMove flags to set, plus "rect" (the entity has a
// UiRect) and "off" (the script is disabled). `random` is both bounds of the random rate.
struct ModeCase {
    // Also used as the entity's name and in failure messages.
    const char* setup;
    // `vector` is one rate for two uses: units per second when translating and degrees per second
    // when rotating.
    Vec3 startEuler, vector, random;
    Vec3 position, euler;  // after one second
};

// All cases run side by side in one scene, one entity each, and are checked after the same second.
TEST_F(TransformMoveTest, OneSecondOfEachMode) {
    // With both uiRect and transform set the movement is applied twice, 10 + 10 = 20. The random
    // translation rate counts in transform mode but not in uiRect mode, while the random rotation
    // rate does count there. Movement follows the entity's own axes: turned by 90 degrees, a rate
    // of 10 along x leads to (0, 10, 0). With neither mode set, nothing moves.
    const ModeCase cases[] = {
        {"transform translate", {}, {10, 20, 0}, {}, {10, 20, 0}, {}},
        {"rect uiRect translate", {}, {10, 20, 0}, {}, {10, 20, 0}, {}},
        {"uiRect translate rotate", {}, {10, 0, 30}, {}, {}, {}},  // no UiRect to move
        {"rect uiRect transform translate", {}, {10, 0, 0}, {}, {20, 0, 0}, {}},
        {"transform rotate", {}, {0, 0, 90}, {}, {}, {0, 0, 90}},
        {"transform rotate", {}, {45, 0, 0}, {}, {}, {45, 0, 0}},
        {"rect uiRect rotate randomRotate", {}, {0, 0, 90}, {0, 0, 30}, {}, {0, 0, 30}},
        {"rect uiRect translate randomTranslate", {}, {10, 0, 0}, {5, -5, 0}, {10, 0, 0}, {}},
        {"transform translate randomTranslate", {}, {10, 0, 0}, {5, -5, 0}, {5, -5, 0}, {}},
        {"transform translate", {0, 0, 90}, {10, 0, 0}, {}, {0, 10, 0}, {0, 0, 90}},
        {"rect translate rotate", {}, {10, 10, 90}, {}, {}, {}},
        {"rect off uiRect transform translate rotate", {}, {10, 10, 90}, {}, {}, {}},
    };
    std::vector<Entity*> entities;
    for (const ModeCase& c : cases) {
        Entity* e = scene.createEntity(c.setup);
        e->setLocalEuler(c.startEuler);
        std::istringstream words(c.setup);
        // Splits the words at spaces, so each flag is looked up as a whole word and "rotate" is
        // not found inside "randomRotate".
        std::set<std::string> flags{std::istream_iterator<std::string>(words), {}};
        if (flags.count("rect")) scene.addComponent<UiRect>(*e);
        mover(
            e,
            [&](TransformMove& m) {
                m.uiRect = flags.count("uiRect"), m.transform = flags.count("transform");
                m.translate = flags.count("translate"), m.rotate = flags.count("rotate");
                m.randomTranslate = flags.count("randomTranslate");
                m.randomRotate = flags.count("randomRotate");
                // Equal bounds leave the random draw a single possible value, which makes the
                // result exact.
                m.vector = c.vector, m.randomFirst = m.randomSecond = c.random;
            },
            !flags.count("off"));
        entities.push_back(e);
    }
    frames(4);  // 4 x 0.25 s
    for (size_t i = 0; i < entities.size(); ++i) {
        const ModeCase& c = cases[i];
        const std::string what = std::to_string(i) + " " + c.setup;
        expectNear(entities[i]->localPosition(), c.position, what + ": position");
        expectNear(entities[i]->localEuler(), c.euler, what + ": rotation");
        // For entities with a UiRect the anchored position has to agree with the local one,
        // whichever of the two modes moved it.
        if (const UiRect* rect = entities[i]->get<UiRect>()) {
            EXPECT_EQ(rect->anchoredPosition(), c.position.xy()) << what;
        }
    }
}

// The rate is read after the first update and must be unchanged after seven more. Eight updates
// make 2 s, so the distance has to be twice the drawn rate, the first update included.
TEST_F(TransformMoveTest, RandomRateIsDrawnOnceWithinItsBounds) {
    Entity* e = scene.createEntity("Fish");
    TransformMove* m = mover(e, [](TransformMove& t) {
        t.transform = t.translate = t.randomTranslate = true;
        // The y bounds are negative and z has equal bounds, so the range is checked below zero and
        // at zero width too.
        t.randomFirst = {1, -3, 0};
        t.randomSecond = {2, -1, 0};
    });
    frames(1);
    const Vec3 drawn = m->rand;
    EXPECT_GE(drawn.x, 1.0f);
    EXPECT_LE(drawn.x, 2.0f);
    EXPECT_GE(drawn.y, -3.0f);
    EXPECT_LE(drawn.y, -1.0f);
    EXPECT_EQ(drawn.z, 0.0f);
    frames(7);
    EXPECT_EQ(m->rand, drawn);
    expectNear(e->localPosition(), drawn * 2.0f, "two seconds at the drawn rate");
}

// Translation uses `vector` while rotation uses the random rate, since only randomRotate is set.
// The radius is speed over angular speed, 10 / 1.571 = 6.37, which gives a diameter of about
// 12.73.
TEST_F(TransformMoveTest, TranslatingWhileTurningGoesRoundACircle) {
    // 10 units/s while turning 90 degrees/s: a circle of 4 s, diameter 2 * 10 / (pi / 2).
    Entity* e = scene.createEntity("Germ");
    mover(e, [](TransformMove& t) {
        t.transform = t.translate = t.rotate = t.randomRotate = true;
        t.vector = {10, 0, 0};
        t.randomFirst = t.randomSecond = {0, 0, 90};
    });
    // The path is really a polygon with one side per frame, so small steps are needed to come
    // close to the circle. 128 of them make 2 s, or 180 degrees.
    const float dt = 1.0f / 64;
    const float diameter = 20.0f / (3.14159265f / 2);
    for (int i = 0; i < 128; ++i) scene.frame(dt);
    EXPECT_NEAR(e->localPosition().length(), diameter, 0.05f)
        << "half way round: across the circle";
    for (int i = 0; i < 128; ++i) scene.frame(dt);
    EXPECT_NEAR(e->localPosition().length(), 0.0f, 1e-2) << "a whole turn: back at the start";
    // The angle is expected to read 360 and not to wrap round to 0.
    EXPECT_NEAR(e->localEuler().z, 360.0f, 1e-2);
}

// Half a second at 4 units/s leads to 2, and another half after the pause leads to 4. If the
// second spent switched off were caught up, the entity would end at 8.
TEST_F(TransformMoveTest, SwitchedOffStopsWhereItIsAndResumesFromThere) {
    Entity* e = scene.createEntity("Fish");
    TransformMove* m = mover(e, [](TransformMove& t) {
        t.transform = t.translate = true, t.vector = {4, 0, 0};
    });
    frames(2);
    m->setEnabled(false);
    frames(4);
    expectNear(e->localPosition(), {2, 0, 0}, "still while off");
    m->setEnabled(true);
    frames(2);
    expectNear(e->localPosition(), {4, 0, 0}, "moving again");
}

}  // namespace
}  // namespace pimpo::test
