// N trigger areas moving by transform under one canvas-like parent: the cost of a frame whose
// physics step places every area, finds and tests the overlapping pairs and delivers the events.
//
// The second series ("sensor-bodies") is the design PhysicsWorld does not use, kept to show why:
// the same areas and motion as Box2D sensor fixtures on dynamic bodies without gravity, placed
// with SetTransform and stepped by b2World, contacts counted by a listener. It times only that
// placing and stepping, no Scripts and no events delivered.
#include <box2d/box2d.h>

#include "bench/BenchSupport.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/physics/PhysicsWorld.h"

namespace pimpo {
namespace {

long long gEnters = 0;
long long gExits = 0;

constexpr float kSide = 2000;  // canvas units; the areas bounce off the walls of this square

// Moves its entity in a straight line by transform and counts the enters and exits it hears.
class TriggerMover : public Script {
public:
    Vec2 velocity;  // canvas units per second

    static void describe(TypeBuilder<TriggerMover>& t) {
        t.name("BenchTriggerMover").field("velocity", &TriggerMover::velocity);
    }

    void update() override {
        Vec3 p = entity().localPosition();
        p.x += velocity.x * time().deltaTime;
        p.y += velocity.y * time().deltaTime;
        if (p.x < 0 || p.x > kSide) velocity.x = -velocity.x, p.x = std::clamp(p.x, 0.0f, kSide);
        if (p.y < 0 || p.y > kSide) velocity.y = -velocity.y, p.y = std::clamp(p.y, 0.0f, kSide);
        entity().setLocalPosition(p);
    }
    void onTriggerEnter(const ContactEvent&) override { ++gEnters; }
    void onTriggerExit(const ContactEvent&) override { ++gExits; }
};

constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60;

std::string key(long n) {
    return "triggers/" + std::to_string(n);
}

void runTriggers(benchmark::State& state, long n) {
    bench::World world;
    Scene& scene = *world.scene;
    scene.addSystem(std::make_unique<PhysicsWorld>());
    Random& random = world.random;
    // The scale of a 1080-unit-high canvas fitted to a camera of orthographic size 5.
    Entity* board = scene.createEntity("Board");
    board->setLocalScale({10.0f / 1080, 10.0f / 1080, 1});
    for (long i = 0; i < n; ++i) {
        Entity* e = scene.createEntity("Area", board);
        e->setLocalPosition({random.range(0.0f, kSide), random.range(0.0f, kSide), 0});
        if (i % 2 == 0) {
            scene.addComponent<CircleTrigger>(*e)->radius = 16;
        } else {
            scene.addComponent<BoxTrigger>(*e)->size = {32, 32};
        }
        auto* mover = scene.addComponent<TriggerMover>(*e);
        const float speed = random.range(40.0f, 160.0f);
        const float angle = random.range(0.0f, 360.0f) * kDegToRad;
        mover->velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    }
    scene.frame(kStep);
    scene.frame(kStep);

    bench::Series& s = bench::series(key(n));
    std::vector<double> frames;
    frames.reserve(kFrames);
    gEnters = gExits = 0;
    double overlapping = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        scene.frame(kStep);
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        frames.push_back(dt);
        overlapping += double(scene.system<PhysicsWorld>()->overlapCount());
    }
    s.seconds.insert(s.seconds.end(), frames.begin(), frames.end());
    s.count += gEnters + gExits;
    const double med = bench::median(frames);
    state.counters["median_ms"] = med * 1e3;
    state.counters["max_ms"] = bench::maximum(frames) * 1e3;
    state.counters["enters"] = double(gEnters);
    state.counters["exits"] = double(gExits);
    state.counters["overlapping"] = overlapping / double(frames.size());
}

std::string sensorKey(long n) {
    return "triggers-sensor-bodies/" + std::to_string(n);
}

struct SensorCounter : b2ContactListener {
    long long events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

void runSensorBodies(benchmark::State& state, long n) {
    constexpr float kScale = 10.0f / 1080;  // canvas units to world units (metres), as above
    Random random{20240601};
    b2World world({0, -9.81f});
    SensorCounter counter;
    world.SetContactListener(&counter);
    b2PolygonShape square;
    square.SetAsBox(16 * kScale, 16 * kScale);
    square.m_radius = 0;
    b2CircleShape round;
    round.m_radius = 16 * kScale;
    struct Mover {
        b2Body* body;
        Vec2 p, v;
    };
    std::vector<Mover> movers;
    for (long i = 0; i < n; ++i) {
        Mover m;
        m.p = {random.range(0.0f, kSide), random.range(0.0f, kSide)};
        const float speed = random.range(40.0f, 160.0f);
        const float angle = random.range(0.0f, 360.0f) * kDegToRad;
        m.v = {speed * std::cos(angle), speed * std::sin(angle)};
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.gravityScale = 0;
        d.allowSleep = false;  // a sleeping body's contacts are not updated
        d.position = {m.p.x * kScale, m.p.y * kScale};
        m.body = world.CreateBody(&d);
        b2FixtureDef f;
        f.isSensor = true;
        f.shape = i % 2 == 0 ? static_cast<b2Shape*>(&round) : &square;
        m.body->CreateFixture(&f);
        movers.push_back(m);
    }
    auto frame = [&] {
        for (Mover& m : movers) {
            m.p = m.p + m.v * kStep;
            if (m.p.x < 0 || m.p.x > kSide) m.v.x = -m.v.x, m.p.x = std::clamp(m.p.x, 0.0f, kSide);
            if (m.p.y < 0 || m.p.y > kSide) m.v.y = -m.v.y, m.p.y = std::clamp(m.p.y, 0.0f, kSide);
        }
        const auto t0 = bench::Clock::now();
        for (Mover& m : movers) m.body->SetTransform({m.p.x * kScale, m.p.y * kScale}, 0);
        world.Step(kStep, 8, 3);
        return bench::secondsSince(t0);
    };
    frame();
    frame();
    counter.events = 0;
    bench::Series& s = bench::series(sensorKey(n));
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        const double dt = frame();
        state.SetIterationTime(dt);
        frames.push_back(dt);
    }
    s.seconds.insert(s.seconds.end(), frames.begin(), frames.end());
    s.count += counter.events;
    state.counters["median_ms"] = bench::median(frames) * 1e3;
    state.counters["events"] = double(counter.events);
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const std::vector<long> sizes = bench::takeSizes(argc, argv, {250, 1000, 4000});
    for (long n : sizes) {
        bench::registerTimed(key(n), runTriggers, n, kFrames);
    }
    for (long n : sizes) {
        bench::registerTimed(sensorKey(n), runSensorBodies, n, kFrames);
    }
    return bench::runAndSummarize(argc, argv, [&] {
        for (long n : sizes) {
            const bench::Series* s = bench::findSeries(key(n));
            if (s == nullptr) continue;
            const double med = bench::median(s->seconds);
            std::printf(
                "triggers N=%ld median frame %s ms, max %s ms, %zu frames, %lld enters and "
                "exits heard\n",
                n, bench::formatMs(med).c_str(),
                bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size(), s->count);
        }
        for (long n : sizes) {
            const bench::Series* s = bench::findSeries(sensorKey(n));
            if (s == nullptr) continue;
            std::printf(
                "triggers-sensor-bodies N=%ld median step %s ms (placing and stepping only), "
                "%lld begins and ends\n",
                n, bench::formatMs(bench::median(s->seconds)).c_str(), s->count);
        }
    });
}
