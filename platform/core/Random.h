#pragma once
// The game's random numbers. One per Context, seeded explicitly so the simulator is repeatable.
#include <cstdint>
#include <random>

namespace pimpo {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    // Uniform in [min, max].
    float range(float min, float max) {
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }
    // Uniform in [min, max) like the engines this game was designed on; min when max <= min.
    int range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace pimpo
