/*
 * Simulates particles frame by frame: advance() ages and moves the living ones, removes the
 * expired and then emits new ones at the configured rate. play() opens a cycle by resetting its
 * clock and the owed fraction of a particle, both of which advance() carries from frame to frame.
 * Births from advance() and bursts from emit() go through spawn(), which applies the cap and draws
 * the random values. refresh() copies the particle count into the field that describe() exposes.
 */
#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"

namespace pimpo {

namespace {
// Slack in seconds for rounding in summed frame times: a lifetime or cycle that falls a hair short
// of its end counts as over instead of lasting one more frame.
constexpr float kEndMargin = 1e-6f;
}  // namespace

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.name("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .atLeast(0)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .atLeast(0)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("sprite", &ParticleSystem::sprite)
        .field("startColors", &ParticleSystem::startColors)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("angularSpeed", &ParticleSystem::angularSpeed)
        .field("gravity", &ParticleSystem::gravity)
        .field("worldSpace", &ParticleSystem::worldSpace)
        .field("fadeOut", &ParticleSystem::fadeOut)
        .internal("isPlaying", &ParticleSystem::isPlaying_)
        .internal("isEmitting", &ParticleSystem::isEmitting_)
        .internal("time", &ParticleSystem::time_)
        .internal("particleCount", &ParticleSystem::particleCount_)
        .operation("Play", &ParticleSystem::play)
        .operation("Stop", &ParticleSystem::stop)
        .operation("Clear", &ParticleSystem::clear)
        .operation("Emit", &ParticleSystem::emit);
}

void ParticleSystem::play() {
    if (!isActiveAndEnabled() || isPlaying_) return;
    isPlaying_ = true;
    isEmitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    // Makes dt 0 if advance() still runs in this frame, so steady emission begins with the next
    // one.
    startFrame_ = startFrame();
    hasLastWorld_ = false;  // a trail starts where the emitter is, not where it last was
    refresh();
}

// Leaves particles_ alone: advance() moves and ages them whether or not the system is playing.
void ParticleSystem::stop() {
    isPlaying_ = false;
    isEmitting_ = false;
    refresh();
}

void ParticleSystem::clear() {
    particles_.clear();
    refresh();
}

void ParticleSystem::emit(int count) {
    if (!isActiveAndEnabled()) return;
    for (int i = 0; i < count; ++i) spawn();
    refresh();
}

void ParticleSystem::spawn(float along) {
    // A birth over the cap is lost, not postponed, since advance() takes it off emitCarry_ all the
    // same.
    if (int(particles_.size()) >= maxParticles) return;
    Random& random =
        attached() && scene().context().random ? *scene().context().random : fallbackRandom_;
    // The draws run in a fixed order (angle, colour, rotation, spin); changing it changes what a
    // seeded run produces.
    const float angle = random.range(0.0f, 360.0f) * kDegToRad;
    Particle p;
    p.velocity = Vec3{std::cos(angle), std::sin(angle), 0} * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    // Only what is configured draws from the Random, so plain emitters keep their sequence.
    if (!startColors.empty())
        p.color = startColors[size_t(random.range(0, int(startColors.size())))];
    if (startRotation != 0) p.rotation = random.range(0.0f, startRotation);
    if (angularSpeed != 0) p.spin = random.range(0, 2) == 0 ? -angularSpeed : angularSpeed;
    if (worldSpace && attached()) {
        // `along` of the way from the emitter's place at the last births to where it is now.
        const Vec3 here = entity().transformPoint({0, 0, 0});
        const Vec3 from = hasLastWorld_ ? lastWorld_ : here;
        p.position = from + (here - from) * along;
        // Subtracting the transformed origin takes the entity's translation out again, so the
        // velocity keeps only its turn and scale.
        p.velocity = entity().transformPoint(p.velocity) - here;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(const Time& time) {
    const float dt = elapsed(startFrame_, time, time.deltaTime);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before the position uses it: from rest with gravity 10 and dt 0.1, y
        // velocity becomes -1 and the particle drops 0.1 in this same frame.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Runs before the births below, so a particle emitted there stays until the next advance even
    // with a lifetime of 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age + kEndMargin >= p.lifetime; });

    if (isEmitting_) {
        // Only the part of the frame inside the cycle emits when not looping.
        const float window = looping ? dt : std::clamp(duration - time_, 0.0f, dt);
        // At rate 10 and a window of 0.25 s, 2.5 particles are owed: 2 are born and 0.5 is
        // carried, so the next such frame has 3. A negative rate counts as 0.
        emitCarry_ += double(std::max(emissionRate, 0.0f)) * window;
        // The small addend lets a sum like 2.9999999999 count as 3; the carry then dips just below
        // zero and evens out later.
        const int n = int(std::floor(emitCarry_ + 1e-9));
        emitCarry_ -= n;
        // With n = 4, along is 0.25, 0.5, 0.75 and 1, so a world-space emitter that moved from x =
        // 0 to x = 10 leaves particles at 2.5, 5, 7.5 and 10.
        for (int i = 0; i < n; ++i) spawn(float(i + 1) / float(n));
        time_ += dt;
        if (time_ + kEndMargin >= duration) {
            if (looping) {
                // Keeps the overshoot, so 5.25 s in a 5 s cycle becomes 0.25. A zero duration is
                // kept away from fmod, which would give NaN.
                time_ = duration > 0 ? std::fmod(time_, duration) : 0;
                // With duration 1, a time of 0.9999995 passes the end test but fmod leaves it
                // unchanged; setting it to 0 stops the same cycle from ending again next frame.
                if (duration - time_ <= kEndMargin) time_ = 0;
            } else {
                time_ = duration;
                isEmitting_ = false;
            }
        }
    }
    // Checked after the births, so a particle emitted in the final frame still keeps the system
    // playing.
    if (isPlaying_ && !isEmitting_ && particles_.empty()) isPlaying_ = false;
    if (worldSpace && attached()) {
        // Stored whether or not anything was born, so later births spread over one frame's
        // movement and not over the whole way since the last particle.
        lastWorld_ = entity().transformPoint({0, 0, 0});
        hasLastWorld_ = true;
    }
    refresh();
}

void ParticleSystem::refresh() {
    particleCount_ = int(particles_.size());
}

void ParticleSystem::mediaEnabled() {
    if (playOnAwake) play();
}

void ParticleSystem::mediaDisabled() {
    stop();
    clear();
    hasLastWorld_ = false;
}

}  // namespace pimpo
