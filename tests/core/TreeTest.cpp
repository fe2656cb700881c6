// The entity tree: sibling order, re-parenting with world placement, activation, lookup.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

class TreeTest : public SceneTest {
protected:
    // Joins the names with single spaces, so one string comparison checks both membership and
    // order. An empty list gives an empty string.
    static std::string names(const std::vector<Entity*>& list) {
        std::string s;
        for (Entity* e : list) s += (s.empty() ? "" : " ") + e->name();
        return s;
    }
};

// Compares each component on its own with an absolute tolerance, 0.001 by default. EXPECT rather
// than ASSERT lets one failure report all three axes.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation: the same images of two axes.
void expectSameRotation(Quat a, Quat b) {
    // A quaternion and its negation turn vectors the same way, so comparing components could
    // reject equal rotations. Two axes are enough, because a rotation fixes the third from them.
    expectNear(a.rotate({1, 0, 0}), b.rotate({1, 0, 0}));
    expectNear(a.rotate({0, 1, 0}), b.rotate({0, 1, 0}));
}

// The index counts places in the final list, after the entity has been taken out of its old one. B
// starts at 1; for index 2 the rest is "A C D", and B goes in before D to give "A C B D". With
// four children, 99 is cut to 3 and -5 is raised to 0.
TEST_F(TreeTest, SiblingIndexIsClampedAndKeepsTheOthersInOrder) {
    struct Case {
        int index;
        const char* order;
    };
    const Case cases[] = {
        {-5, "B A C D"}, {0, "B A C D"}, {2, "A C B D"}, {3, "A C D B"}, {99, "A C D B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Each case needs its own scene, since the order left by one move would change the
        // starting point of the next.
        Scene s(scene.context());
        Entity* p = s.createEntity("P");
        for (const char* n : {"A", "B", "C", "D"}) s.createEntity(n, p);
        Entity* b = p->findChild("B");
        b->setSiblingIndex(c.index);
        EXPECT_EQ(names(p->children()), c.order);
        // Reads the index back: after 99 it must be the clamped 3, otherwise child() would not
        // lead to B.
        EXPECT_EQ(p->child(b->siblingIndex()), b);
    }
    // Roots have a sibling order too, kept by the scene instead of a parent.
    Entity* r1 = scene.createEntity("R1");
    scene.createEntity("R2");
    r1->setAsLastSibling();
    EXPECT_EQ(names(scene.roots()), "R2 R1");
    r1->setAsFirstSibling();
    EXPECT_EQ(names(scene.roots()), "R1 R2");
}

// The child begins as a root, so its local values are also its world values. For the rotated
// parent, a child at (2, 0, 0) turned by 30 must get the local position (0, -2, 0) and angle -60
// under a parent turned by 90.
TEST_F(TreeTest, ReparentingKeepsTheWorldPlacement) {
    struct Xf {
        Vec3 position{}, euler{}, scale{1, 1, 1};
    };
    struct Case {
        const char* name;
        Xf grandparent, parent, child;
    };
    // Rotation is combined with uniform scale only. A rotated child under a non-uniformly scaled
    // parent can be sheared, which position, rotation and scale cannot express, so its world
    // placement could not be kept exactly. In the non-uniform case the local scale becomes (1/2,
    // 4/0.5, 1), that is (0.5, 8, 1).
    const Case cases[] = {
        {"translated parent", {}, {{3, -2, 0}}, {{1, 1, 0}, {0, 0, 10}}},
        {"rotated parent", {}, {{0, 0, 0}, {0, 0, 90}}, {{2, 0, 0}, {0, 0, 30}}},
        {"rotated, scaled and moved parent",
         {},
         {{5, 1, 0}, {0, 0, 30}, {2, 2, 2}},
         {{1, 4, 0}, {0, 0, 45}, {3, 3, 3}}},
        {"non-uniform scale", {}, {{1, 1, 0}, {}, {2, 0.5f, 1}}, {{-3, 2, 0}, {}, {1, 4, 1}}},
        {"nested",
         {{1, 0, 0}, {0, 0, -60}, {0.5f, 0.5f, 0.5f}},
         {{0, 2, 0}, {0, 0, 15}},
         {{7, -1, 0}, {0, 0, 200}, {2, 2, 2}}},
        {"3D rotations", {}, {{0, 0, 1}, {30, 45, 10}}, {{1, 2, 3}, {-20, 10, 80}}},
    };
    auto place = [](Entity* e, const Xf& x) {
        e->setLocalPosition(x.position);
        e->setLocalEuler(x.euler);
        e->setLocalScale(x.scale);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(scene.context());
        Entity* grandparent = s.createEntity("G");
        Entity* parent = s.createEntity("P", grandparent);
        Entity* child = s.createEntity("C");
        place(grandparent, c.grandparent);
        place(parent, c.parent);
        place(child, c.child);
        // Taken before the move, as the reference for what must not change.
        const Vec3 pos = child->worldPosition();
        const Quat rot = child->worldRotation();
        const Vec3 scale = child->lossyScale();
        // A point away from the child's origin depends on position, rotation and scale together,
        // so it also catches parts that are right singly but combined in the wrong order.
        const Vec3 probePoint = child->transformPoint({1, 2, 0});

        child->setParent(parent);
        EXPECT_EQ(child->parent(), parent);
        expectNear(child->worldPosition(), pos);
        expectSameRotation(child->worldRotation(), rot);
        expectNear(child->lossyScale(), scale);
        expectNear(child->transformPoint({1, 2, 0}), probePoint);
        expectNear(child->inverseTransformPoint(probePoint), {1, 2, 0});

        // Back at the root, local and world values coincide again, so the starting numbers must
        // return. Rotation is compared as a quaternion because angles such as 200 and -160
        // describe the same turn.
        child->setParent(nullptr);
        expectNear(child->localPosition(), c.child.position);
        expectSameRotation(child->localRotation(), Quat::fromEuler(c.child.euler));
        expectNear(child->localScale(), c.child.scale);
    }
}

TEST_F(TreeTest, ReparentingWithoutKeepWorldKeepsTheLocalValues) {
    Entity* parent = scene.createEntity("P");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalEuler({0, 0, 90});
    Entity* child = scene.createEntity("C");
    child->setLocalPosition({1, 2, 0});
    child->setLocalEuler({0, 0, 720});  // kept as set
    child->setParent(parent, false);
    // Exact comparison, because with keepWorld false the local values are to be left alone, not
    // computed again.
    EXPECT_EQ(child->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(child->localEuler(), (Vec3{0, 0, 720}));
    // The parent's 90 degree turn takes (1, 2) to (-2, 1), and its position adds 10 to x, giving
    // (8, 1).
    expectNear(child->worldPosition(), {8, 1, 0});
    // Re-parented with keepWorld under an unrotated parent: the angle as set survives.
    Entity* plain = scene.createEntity("Plain");
    Entity* spinner = scene.createEntity("Spinner");
    spinner->setLocalEuler({0, 0, 720});
    spinner->setParent(plain);
    // 720 is two full turns, the same rotation as 0. Angles worked out again from the rotation
    // would lose those turns, so the stored ones must be kept when the local rotation does not
    // change.
    EXPECT_EQ(spinner->localEuler(), (Vec3{0, 0, 720}));
}

// Tries the entity itself, its child and its grandchild as the new parent. A refused move changes
// nothing, which is why one tree serves all three attempts.
TEST_F(TreeTest, CyclesAreRefused) {
    Entity* a = scene.createEntity("A");
    Entity* b = scene.createEntity("B", a);
    Entity* c = scene.createEntity("C", b);
    for (Entity* target : {a, b, c}) {
        SCOPED_TRACE(target->name());
        a->setParent(target);
        EXPECT_EQ(a->parent(), nullptr);
        EXPECT_EQ(names(scene.roots()), "A");
        EXPECT_EQ(c->path(), "A/B/C");
    }
    // The same refusal for an entity that has a parent: B must not be detached from A before the
    // cycle is noticed.
    b->setParent(c);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(names(b->children()), "C");
}

TEST_F(TreeTest, ActivationPropagatesParentsFirstAndChildrenFirstOnTheWayDown) {
    // R > (A > A1, B); B is inactive by itself and must stay so.
    Entity* r = scene.createEntity("R");
    Entity* a = scene.createEntity("A", r);
    Entity* a1 = scene.createEntity("A1", a);
    Entity* b = scene.createEntity("B", r);
    // Switched off before its probe is attached, so that probe does not awake until B is first
    // activated at the end of the test.
    b->setActive(false);
    for (auto [e, label] : {std::pair{r, "r"}, {a, "a"}, {a1, "a1"}, {b, "b"}}) addProbe(e, label);
    // Drops the lines logged during set-up, so the next take() holds just the effects of R's
    // change.
    take();

    r->setActive(false);
    EXPECT_FALSE(a1->activeInHierarchy());
    EXPECT_TRUE(a1->activeSelf());
    const Lines down = take();
    // A line that is missing counts as the end of the list, so an absent x fails the check.
    auto before = [](const Lines& l, const char* x, const char* y) {
        return std::find(l.begin(), l.end(), x) < std::find(l.begin(), l.end(), y);
    };
    // Three lines for R, A and A1. B was already inactive, so R's change gives it no disable.
    EXPECT_EQ(down.size(), 3u);
    EXPECT_TRUE(before(down, "a1:disable", "a:disable"));
    EXPECT_TRUE(before(down, "a:disable", "r:disable"));

    r->setActive(true);
    // No awake lines here: these probes awoke during set-up, and coming back only enables them.
    EXPECT_EQ(take(), (Lines{"r:enable", "a:enable", "a1:enable"}));
    EXPECT_FALSE(b->activeInHierarchy());
    b->setActive(true);
    EXPECT_EQ(take(), (Lines{"b:awake", "b:enable"}));
}

TEST_F(TreeTest, HooksThatChangeTheTreeDuringActivation) {
    // R > (A, B). While R goes inactive, B's onDisable moves A out to the roots: A must end up
    // active with balanced hooks. While R comes back, B's onEnable adds a child to R.
    Entity* r = scene.createEntity("R");
    Entity* a = scene.createEntity("A", r);
    Entity* b = scene.createEntity("B", r);
    addProbe(a, "a");
    addProbe(b, "b", [&](Probe& p) {
        // Holds A through an EntityRef, so the hook can find out whether A still exists before
        // moving it.
        p.whenDisable = [aRef = EntityRef(a)](Probe&) {
            if (Entity* x = aRef.get()) x->setParent(nullptr);
        };
        p.whenEnable = [&](Probe& self) {
            // Enables at frame count 0 belong to set-up and must not add a child. The
            // scene.frame() call further down moves the count on before R comes back.
            if (self.time().frameCount == 0) return;
            self.scene().createEntity("Late", r);
        };
    });
    take();
    r->setActive(false);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(a->get<Probe>()->isActiveAndEnabled());
    Lines l = take();
    // A may be moved out before or after its own disable, depending on the order of the walk.
    // Equal counts accept either, as long as a disable is followed up by an enable.
    EXPECT_EQ(std::count(l.begin(), l.end(), "a:disable"),
              std::count(l.begin(), l.end(), "a:enable"));
    EXPECT_EQ(std::count(l.begin(), l.end(), "b:disable"), 1);

    scene.frame(kStep);
    take();
    r->setActive(true);
    // A has left R, and Late carries no probe, so B's line is the only one expected.
    EXPECT_EQ(take(), (Lines{"b:enable"}));
    ASSERT_NE(r->findChild("Late"), nullptr);
    EXPECT_TRUE(r->findChild("Late")->activeInHierarchy());
}

TEST_F(TreeTest, FindIncludesInactiveEntities) {
    // Menu > (Panel (inactive) > Button, Panel2 > Button); Game > Panel (tagged).
    Entity* menu = scene.createEntity("Menu");
    Entity* panel = scene.createEntity("Panel", menu);
    Entity* button = scene.createEntity("Button", panel);
    Entity* panel2 = scene.createEntity("Panel2", menu);
    Entity* button2 = scene.createEntity("Button", panel2);
    Entity* game = scene.createEntity("Game");
    Entity* gamePanel = scene.createEntity("Panel", game);
    panel->setActive(false);
    for (Entity* e : {button, button2, gamePanel}) e->setTag("clickable");

    struct Case {
        const char* query;
        Entity* expected;
    };
    // A query with a slash is followed from a root; a bare name is searched through the whole
    // tree. "Panel" therefore gives Menu's panel, which the walk reaches before Game's.
    const Case cases[] = {
        {"Menu/Panel/Button", button},
        {"Menu/Panel2/Button", button2},
        {"Game/Panel", gamePanel},
        {"Button", button},  // depth first: the inactive one comes first
        {"Panel", panel},
        {"Game", game},
        {"Panel/Button", nullptr},  // a path starts at a root
        {"Menu/Nope", nullptr},
        {"Nope", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(scene.find(c.query), c.expected);
    }
    // Tagged entities come in tree order, and the button under the inactive panel is included.
    EXPECT_EQ(scene.findAllWithTag("clickable"),
              (std::vector<Entity*>{button, button2, gamePanel}));
    EXPECT_EQ(scene.findWithTag("clickable"), button);
    EXPECT_TRUE(scene.findAllWithTag("none").empty());

    // The old path must stop working at once and the new one must work, so lookups have to follow
    // the current tree.
    button->setParent(game);
    EXPECT_EQ(scene.find("Menu/Panel/Button"), nullptr);
    EXPECT_EQ(scene.find("Game/Button"), button);
    EXPECT_EQ(button->path(), "Game/Button");
}

}  // namespace
}  // namespace pimpo::test
