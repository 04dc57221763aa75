#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace engine {

// The engine's one random source; tests re-seed it with InitState.
class Random {
public:
    static void InitState(uint32_t seed);
    // [min, max): max excluded. max <= min gives min.
    static int Range(int min, int max);
    // [min, max]: both ends included. max <= min gives min.
    static float Range(float min, float max);
    static float value(); // [0, 1]
    // Uniform inside the unit sphere.
    static glm::vec3 insideUnitSphere();

private:
    static std::mt19937& Engine();
};

} // namespace engine
