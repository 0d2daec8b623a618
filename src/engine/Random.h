#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <random>

namespace ms {

// The game's one uniform generator. Integer draws are over [min, max), real draws over [min, max].
// Our own distributions keep a seed's sequence identical across standard libraries.
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) : m_engine(seed) {}

    void Seed(uint64_t seed) { m_engine.seed(seed); }
    int Range(int min, int max);
    float Range(float min, float max);
    double Value01();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();

    static uint64_t SeedFromOS();

private:
    uint64_t Next() { return m_engine(); }
    std::mt19937_64 m_engine;
};

} // namespace ms
