#pragma once
// Tween tests: a SceneTest with helpers for plain entities and sampled values.
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {

class TweenTest : public SceneTest {
protected:
    Entity* node(const char* name, Vec3 local = {}, Entity* parent = nullptr) {
        Entity* e = scene.createEntity(name, parent);
        e->setLocalPosition(local);
        return e;
    }
    TweenRunner& runner() { return tweens(scene); }
    double now() const { return scene.time().time; }
};

// The value a 0 -> 1 tween shows `seconds` into a tween of `duration`.
inline float progress(float seconds, float duration) {
    return easeOutQuad(seconds / duration);
}

inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace pimpo::test
