#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

// Small sums and texture-key pieces the render passes share.
namespace ms::passkit {

inline constexpr float kPi = 3.14159265f;

inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float EaseOut(float t) {
    t = Clamp01(t);
    return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
}
inline float EaseInOut(float t) {
    t = Clamp01(t);
    return t * t * (3.f - 2.f * t);
}
// Whole output pixels covering `v`, at least one.
inline int Px(float v) {
    return std::max(1, static_cast<int>(std::ceil(v - 0.01f)));
}
inline std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}
inline std::string ColorKey(const glm::vec4& c) {
    auto q = [](float v) { return std::to_string(static_cast<int>(std::lround(Clamp01(v) * 255.f))); };
    return q(c.r) + "," + q(c.g) + "," + q(c.b);
}
// A steady number from a name, so hand-drawn art differs from object to object but not from frame
// to frame.
inline uint32_t Seed(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char ch : s)
        h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    return h;
}
inline glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float a = degrees * kPi / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace ms::passkit
