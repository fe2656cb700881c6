// HorizontalLayout: where the children go, when they are placed again, and what it survives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// A 1000 x 200 tray centred on its origin with three children of different sizes and pivots, and
// two that take no room: an inactive one and one without a UiRect.
class LayoutTest : public SceneTest {
public:  // open to the lambdas of case tables
    using SceneTest::frames;
    using SceneTest::scene;

    LayoutTest() {
        tray = scene.createEntity("Tray");
        scene.addComponent<UiRect>(*tray)->sizeDelta = {1000, 200};
        a = child("A", {100, 80}, {0, 0});
        Entity* hidden = child("Hidden", {500, 500}, {0.5f, 0.5f});
        hidden->setActive(false);
        scene.createEntity("Plain", tray)->setLocalPosition({7, 7, 0});
        b = child("B", {200, 120}, {0.5f, 0.5f});
        c = child("C", {50, 40}, {1, 1});
        layout = scene.addComponent<HorizontalLayout>(*tray);
    }

    Entity* child(const char* name, Vec2 size, Vec2 pivot) {
        Entity* e = scene.createEntity(name, tray);
        auto* r = scene.addComponent<UiRect>(*e);
        r->sizeDelta = size;
        r->pivot = pivot;
        e->setLocalPosition({0, 0, 3});
        return e;
    }

    // The lower-left corner of a child's rectangle in the tray's local space.
    static Vec2 corner(const Entity* e) {
        const UiRect* r = e->get<UiRect>();
        return e->localPosition().xy() + r->rectMin();
    }

    Entity* tray = nullptr;
    Entity *a = nullptr, *b = nullptr, *c = nullptr;
    HorizontalLayout* layout = nullptr;
};

TEST_F(LayoutTest, PlacesActiveChildrenSideBySideInsideThePadding) {
    // Room: x from -480 to 470 (950 wide), y from -85 to 95 (180 high); the row is 370 wide.
    struct Case {
        const char* name;
        Vec2 alignment;
        float ax, bx, cx;  // left edges
        float ay, by, cy;  // lower edges
    };
    const Case cases[] = {
        {"left, middle", {0, 0.5f}, -480, -370, -160, -35, -55, -15},
        {"centre, bottom", {0.5f, 0}, -190, -80, 130, -85, -85, -85},
        {"right, top", {1, 1}, 100, 210, 420, 15, -25, 55},
    };
    layout->spacing = 10;
    layout->paddingLeft = 20;
    layout->paddingRight = 30;
    layout->paddingTop = 5;
    layout->paddingBottom = 15;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        layout->childAlignment = k.alignment;
        frames(1);
        EXPECT_FLOAT_EQ(corner(a).x, k.ax);
        EXPECT_FLOAT_EQ(corner(b).x, k.bx);
        EXPECT_FLOAT_EQ(corner(c).x, k.cx);
        EXPECT_FLOAT_EQ(corner(a).y, k.ay);
        EXPECT_FLOAT_EQ(corner(b).y, k.by);
        EXPECT_FLOAT_EQ(corner(c).y, k.cy);
        EXPECT_EQ(c->localPosition().z, 3);  // depth is the child's own
    }
    EXPECT_EQ(tray->findChild("Hidden")->localPosition(), (Vec3{0, 0, 3}));
    EXPECT_EQ(tray->findChild("Plain")->localPosition(), (Vec3{7, 7, 0}));
}

TEST_F(LayoutTest, PlacesAtOnceWhenEnabledSoStartHooksSeeTheRow) {
    // Enabled with its children already there: placed before any frame.
    EXPECT_FLOAT_EQ(corner(a).x, -500);
    EXPECT_FLOAT_EQ(corner(b).x, -400);
    layout->setEnabled(false);
    b->setAsFirstSibling();
    EXPECT_FLOAT_EQ(corner(b).x, -400);  // a disabled layout places nothing
    layout->setEnabled(true);
    EXPECT_FLOAT_EQ(corner(b).x, -500);
}

// A moves by hand (a piece carried out of the tray), then the case's change comes; C is last.
struct ChangeCase {
    const char* name;
    std::function<void(LayoutTest&)> change;
    bool aBack;       // A is put back into the row
    float cLeftEdge;  // C's place afterwards
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutChange : public LayoutTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayoutChange, PlacesAgainOnlyWhenTheRowChanges) {
    frames(1);
    a->setLocalPosition({321, 45, 0});
    GetParam().change(*this);
    frames(1);
    EXPECT_EQ(a->localPosition().x != 321, GetParam().aBack);
    EXPECT_FLOAT_EQ(corner(c).x, GetParam().cLeftEdge);
}

// Without padding or spacing the row starts at -500: A -500, B -400, C -200.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChange,
    ::testing::Values(
        ChangeCase{"Nothing", [](LayoutTest&) {}, false, -200},
        ChangeCase{"Field", [](LayoutTest& t) { t.layout->spacing = 5; }, true, -190},
        ChangeCase{"Order", [](LayoutTest& t) { t.c->setAsFirstSibling(); }, true, -500},
        ChangeCase{"ChildSize", [](LayoutTest& t) { t.b->get<UiRect>()->sizeDelta.x = 100; }, true,
                   -300},
        ChangeCase{"ChildPivot",
                   [](LayoutTest& t) {
                       t.b->get<UiRect>()->pivot = {0, 0};
                   },
                   true, -200},
        ChangeCase{"ChildHidden", [](LayoutTest& t) { t.b->setActive(false); }, true, -400},
        ChangeCase{"ChildAdded",
                   [](LayoutTest& t) {
                       t.child("D", {30, 30}, {0.5f, 0.5f})->setAsFirstSibling();
                   },
                   true, -170},
        ChangeCase{"ChildRemoved", [](LayoutTest& t) { t.scene.destroy(t.b); }, true, -400},
        ChangeCase{"TraySize", [](LayoutTest& t) { t.tray->get<UiRect>()->sizeDelta.x = 800; },
                   true, -100},
        ChangeCase{"SetDirty", [](LayoutTest& t) { t.layout->setDirty(); }, true, -200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ChangesMadeByHooksArePlacedBeforePhysics) {
    auto* grower = addProbe(scene.createEntity("Grower"), "grower");
    grower->whenUpdate = [this](Probe&) { a->get<UiRect>()->sizeDelta.x += 100; };
    float seenInPhysics = 0;
    scene.addSystem(std::make_unique<PhaseProbe>(FramePhase::Physics, "physics",
                                                 [&](Scene&) { seenInPhysics = corner(b).x; }));
    frames(1);
    EXPECT_FLOAT_EQ(seenInPhysics, -300);
    frames(1);
    EXPECT_FLOAT_EQ(seenInPhysics, -200);
}

TEST_F(LayoutTest, OutlivesItsOwnRemovalMidFrame) {
    auto* remover = addProbe(scene.createEntity("Remover"), "remover");
    remover->whenUpdate = [this](Probe& p) {
        scene.destroy(tray);
        p.whenUpdate = {};
    };
    frames(3);
    EXPECT_EQ(scene.find("Tray"), nullptr);
}

}  // namespace
}  // namespace pimpo::test
