// Particle systems: how long they play, looping or not, stopping, repeatable emission.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/media/ParticleSystem.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

class ParticleSystemTest : public MediaTest {
protected:
    // One particle per frame of kStep, each living two frames.
    ParticleSystem* emitter(bool looping, float duration = 1, Entity* e = nullptr) {
        return add<ParticleSystem>(e ? e : scene.createEntity("Sparkles"), [&](ParticleSystem& p) {
            p.looping = looping;
            p.duration = duration;
            p.emissionRate = 4;
            p.startLifetime = 0.5f;
            p.startSpeed = 2;
        });
    }
};

TEST_F(ParticleSystemTest, PlaysUntilStoppedOrUntilTheLastParticleOfTheCycleDies) {
    struct Case {
        const char* name;
        bool looping;
        float rate;
        int framesPlaying;  // frames after which isPlaying is still true; false one frame later
    };
    const Case cases[] = {
        // Emits at 0.25 .. 1.0; the particle born at 1.0 dies at 1.5.
        {"once", false, 4, 5},
        {"once, emitting nothing: the duration alone", false, 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ParticleSystem* p = emitter(k.looping);
        p->emissionRate = k.rate;
        EXPECT_TRUE(p->isPlaying());
        frames(k.framesPlaying);
        EXPECT_TRUE(p->isPlaying());
        scene.frame(kStep);
        EXPECT_FALSE(p->isPlaying());
        EXPECT_FALSE(p->isAlive());
        scene.destroy(&p->entity());
        scene.frame(0);
    }

    ParticleSystem* looping = emitter(true);
    frames(20);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(looping->particleCount(), 2);  // rate x lifetime
    looping->stop();
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_TRUE(looping->isAlive());  // what is out there finishes its life
    scene.frame(kStep);
    EXPECT_EQ(looping->particleCount(), 1);
    scene.frame(kStep);
    EXPECT_FALSE(looping->isAlive());
    looping->play();
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(looping->time(), 0);
}

TEST_F(ParticleSystemTest, ParticlesMoveAtStartSpeedAndRepeatWithTheSeed) {
    auto run = [&](uint64_t seed) {
        random.seed(seed);
        ParticleSystem* p = emitter(true);
        p->maxParticles = 3;
        p->startLifetime = 10;
        frames(6);
        std::vector<Vec3> out;
        for (const Particle& q : p->particles()) {
            EXPECT_NEAR(q.position.length(), q.age * 2, 1e-4f);
            out.push_back(q.position);
        }
        scene.destroy(&p->entity());
        scene.frame(0);
        return out;
    };
    const std::vector<Vec3> first = run(11);
    EXPECT_EQ(first.size(), 3u);  // capped
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationPlaysOnAwake) {
    Entity* e = scene.createEntity("Sparkles");
    ParticleSystem* p = emitter(true, 1, e);
    frames(2);
    p->emit(5);
    EXPECT_EQ(p->particleCount(), 7);
    e->setActive(false);
    EXPECT_FALSE(p->isAlive());
    frames(2);
    e->setActive(true);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
}

// Confetti: each piece takes one colour of the set, starts turned by up to startRotation, turns one
// way or the other at angularSpeed and falls under gravity.
TEST_F(ParticleSystemTest, ConfettiTakeColoursOfTheSetAndTurnAndFall) {
    const std::vector<Color> set = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
    ParticleSystem* p = add<ParticleSystem>(scene.createEntity("Confetti"), [&](ParticleSystem& c) {
        c.playOnAwake = false;
        c.startSpeed = 0;
        c.startLifetime = 10;
        c.startColors = set;
        c.startRotation = 90;
        c.angularSpeed = 180;
        c.gravity = 8;
    });
    p->emit(60);
    std::vector<float> started;
    int seen[3] = {};
    for (const Particle& q : p->particles()) {
        int which = -1;
        for (int i = 0; i < 3; ++i)
            if (q.color == set[size_t(i)]) which = i;
        ASSERT_GE(which, 0);
        ++seen[which];
        EXPECT_GE(q.rotation, 0);
        EXPECT_LE(q.rotation, 90);
        EXPECT_EQ(std::fabs(q.spin), 180);
        started.push_back(q.rotation);
    }
    for (int n : seen) EXPECT_GT(n, 5);  // all three colours, not one

    scene.frame(kStep);
    int left = 0;
    for (size_t i = 0; i < p->particles().size(); ++i) {
        const Particle& q = p->particles()[i];
        EXPECT_NEAR(q.rotation - started[i], q.spin * kStep, 1e-3);
        left += q.spin < 0;
        EXPECT_NEAR(q.velocity.y, -8 * kStep, 1e-4);
        EXPECT_LT(q.position.y, 0);
    }
    EXPECT_GT(left, 5);
    EXPECT_LT(left, 55);
}

}  // namespace
}  // namespace pimpo::test
