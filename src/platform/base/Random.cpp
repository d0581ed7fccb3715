/*
 * Draws all numbers from four shared words, which Seed fills and Next advances. Value and the
 * integer Range take one step each, and the real ranges and unit shapes build on Value. One seed
 * therefore repeats a sequence only if the calls also come in the same order.
 */
#include "platform/base/Random.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Orvane::Platform {

uint32_t Random::state[4] = {123456789u, 362436069u, 521288629u, 88675123u};

void Random::Seed(int seed) {
    // Spread the seed over the state with the usual 1812433253 recurrence so neighbouring seeds differ.
    uint32_t s = static_cast<uint32_t>(seed);
    for (auto& word : state) {
        s = 1812433253u * (s ^ (s >> 30)) + 1u;
        word = s;
    }
    // From an all-zero state Next would return 0 forever.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::Next() {
    uint32_t t = state[0] ^ (state[0] << 11);
    state[0] = state[1];
    state[1] = state[2];
    state[2] = state[3];
    state[3] = state[3] ^ (state[3] >> 19) ^ t ^ (t >> 8);
    return state[3];
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because the span can exceed an int: -2000000000 to 2000000000 is 4000000000
    // wide.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // The 23 bits kept fit a float exactly, so both 0 and 1 can come out.
    return static_cast<float>(Next() & 0x7FFFFF) / static_cast<float>(0x7FFFFF);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
    // Points in the cube's corners are redrawn to keep the density even, so the number of draws
    // varies.
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float length = glm::length(p);
        if (length > 1e-4f) return p / length;
    }
}

} // namespace Orvane::Platform
