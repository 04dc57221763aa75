/*
 * Draws every number from one Mersenne Twister, so a seed fixes the results as long as the calls
 * come in the same order. The registered callback puts the default seed back.
 */
#include "engine/core/Random.h"

#include "engine/core/Statics.h"

namespace engine {

namespace {
constexpr uint32_t kDefaultSeed = 5489u;
const bool registered = Statics::Register([] { Random::InitState(kDefaultSeed); });
} // namespace

std::mt19937& Random::Engine() {
    static std::mt19937 engine{kDefaultSeed};
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both its ends, so max - 1 keeps max out: Range(0, 3) gives 0, 1 or
    // 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    // Both ends reachable: draw on a closed grid of 2^24 steps.
    const uint32_t step = Engine()() >> 8;
    // step runs from 0 to 2^24 - 1, which a float holds exactly, so t can be exactly 0 and exactly
    // 1.
    const float t = static_cast<float>(step) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

glm::vec3 Random::insideUnitSphere() {
    // By rejection from the enclosing cube.
    glm::vec3 p;
    // The sphere fills about 52% of the cube, so a point takes about two rounds on average.
    do {
        p = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    } while (p.x * p.x + p.y * p.y + p.z * p.z > 1.0f);
    return p;
}

} // namespace engine
