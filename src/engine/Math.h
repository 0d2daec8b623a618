#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ms {

// The table's Euler convention: degrees, applied Z first, then X, then Y (yaw last), as the art expects.
glm::quat EulerDegrees(float x, float y, float z);
inline glm::quat EulerDegrees(const glm::vec3& e) {
    return EulerDegrees(e.x, e.y, e.z);
}
glm::vec3 ToEulerDegrees(const glm::quat& q);
// Yaw about the vertical axis, in degrees.
float YawDegrees(const glm::quat& q);

} // namespace ms
