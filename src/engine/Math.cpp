/*
 * Converts between quaternions and Euler angles in degrees, with both directions built on the
 * order qy * qx * qz.
 */
#include "engine/Math.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace ms {

glm::quat EulerDegrees(float x, float y, float z) {
    const glm::quat qx = glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    // Inverse of qy * qx * qz.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a quarter degree of x = ±90, y and z turn about the same axis and cannot be
        // told apart, so z is set to zero and y takes the whole turn.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return glm::degrees(glm::vec3(x, y, z));
}

float YawDegrees(const glm::quat& q) {
    const glm::vec3 fwd = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(fwd.x, fwd.z));
}

} // namespace ms
