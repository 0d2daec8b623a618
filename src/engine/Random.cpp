/*
 * Draws integers, reals and points from one engine, so the order of calls decides what a seed
 * yields.
 */
#include "engine/Random.h"

#include <cmath>

namespace ms {

int Random::Range(int min, int max) {
    // An empty or reversed range returns min without drawing, so the sequence does not advance.
    if (max <= min)
        return min;
    // The difference is taken in 64 bits because, from -2000000000 to 2000000000, it would
    // overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection sampling: no modulo bias.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r = Next();
    while (r >= limit)
        r = Next();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

double Random::Value01() {
    // 53 random bits into [0, 1].
    return static_cast<double>(Next() >> 11) / static_cast<double>((uint64_t{1} << 53) - 1);
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    return static_cast<float>(min + (static_cast<double>(max) - min) * Value01());
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        // Points of the cube outside the ball are redrawn, which keeps the spread even; about half
        // are kept.
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f)
            return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 1e-4f)
            return p / len;
    }
}

uint64_t Random::SeedFromOS() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

} // namespace ms
