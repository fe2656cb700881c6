#pragma once
// ParticleSystem: emits particles at a steady rate from its entity and moves them in straight
// lines until their lifetime ends; a renderer draws particles(). Scaled game time. Positions are
// canvas or world units in the emitter's local space (they move with the entity); directions are
// random in the x-y plane, drawn from the Context's Random, so a seeded run repeats exactly.
//
// With `worldSpace` the particles are born at the emitter's world position and stay in world space
// (canvas-drawn ones too), so a moving emitter leaves a trail behind; the births of one frame are
// spread along the emitter's path since the previous frame.
//
// Emitting lasts `duration` seconds from play() and starts over when looping. The system is
// playing from play() until stop() or, when not looping, until the duration is over and the
// last particle has died. Disabling it (or its entity) stops it and clears its particles.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/media/MediaSystem.h"

namespace pimpo {

struct Particle {
    Vec3 position;  // emitter-local (world with ParticleSystem::worldSpace)
    Vec3 velocity;  // units per second
    float age = 0;  // seconds
    float lifetime = 0;
    float size = 1;
    Color color;
    float rotation = 0;  // degrees, counter-clockwise
    float spin = 0;      // degrees per second
};

class ParticleSystem final : public MediaComponent {
public:
    float duration = 5;  // seconds of emitting per cycle
    bool looping = true;
    bool playOnAwake = true;  // play whenever the system becomes enabled on an active entity
    float startLifetime = 5;  // seconds
    float startSpeed = 5;     // units per second
    float startSize = 1;      // units
    Color startColor;
    float emissionRate = 10;  // particles per second
    int maxParticles = 1000;  // alive at once; emission beyond it is dropped
    // Content-relative PNG drawn for each particle, tinted by its colour; empty: a plain square.
    std::string sprite;
    // Each particle takes one of these colours at random; empty: every particle is startColor.
    std::vector<Color> startColors;
    float startRotation = 0;  // degrees: each particle starts turned by a random angle up to this
    float angularSpeed = 0;   // degrees per second, each particle turning one way or the other
    float gravity = 0;        // units per second squared, pulling the particles down the local y
    bool worldSpace = false;  // particles in world space instead of the emitter's local space
    bool fadeOut = false;     // alpha falls to 0 over each particle's life

    // Starts emitting from the beginning of a cycle; nothing changes while already playing.
    void play();
    // Stops emitting at once; particles alive finish their lives.
    void stop();
    // Removes every alive particle.
    void clear();
    // Emits `count` particles now, playing or not (a burst).
    void emit(int count);

    bool isPlaying() const { return isPlaying_; }
    bool isEmitting() const { return isEmitting_; }
    // Playing, or particles still alive.
    bool isAlive() const { return isPlaying_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    static void describe(TypeBuilder<ParticleSystem>& t);

private:
    void advance(const Time& time) override;
    void mediaEnabled() override;
    void mediaDisabled() override;
    void spawn(float along = 1);
    void refresh();

    std::vector<Particle> particles_;
    double emitCarry_ = 0;  // fraction of a particle owed to the next frame
    long startFrame_ = -1;
    Random fallbackRandom_;  // for a Context without one
    Vec3 lastWorld_;         // worldSpace: the emitter's world position at the last births
    bool hasLastWorld_ = false;

    bool isPlaying_ = false;
    bool isEmitting_ = false;
    float time_ = 0;
    int particleCount_ = 0;
};

}  // namespace pimpo
