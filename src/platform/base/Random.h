#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Orvane::Platform {

// The one shared generator behind every random pick of the game, so that seeding it makes a
// level's generation repeatable. xorshift128: small state, fast, good enough for play.
class Random {
public:
    static void Seed(int seed);
    // Uniform integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // Uniform real in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform real in [0, 1].
    static float Value();
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 OnUnitSphere();

private:
    static uint32_t Next();
    static uint32_t state[4];
};

} // namespace Orvane::Platform
