/*
 * Maps world positions, sizes and rotations to output pixels through the camera's scale, the
 * letterbox and the frame's shake.
 */
#include "backend/sdl/TableView.h"

#include "backend/sdl/PassKit.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace ms {

glm::vec2 TableView::ToOutput(const glm::vec3& world) const {
    const glm::vec3 s = m_camera.WorldToScreenPoint(world);
    return m_box.ToOutput({s.x, s.y}) + m_shake;
}

float TableView::PixelsPerUnit() const {
    return m_camera.PixelsPerUnit() * m_box.Scale();
}

glm::vec2 TableView::Footprint(const GameObject& obj, glm::vec2 size) const {
    const glm::vec3 s = obj.WorldScale();
    const float k = m_camera.PixelsPerUnit() * m_box.Scale();
    return {size.x * std::fabs(s.x) * k, size.y * std::fabs(s.z) * k};
}

float TableView::AngleOf(const GameObject& obj) {
    const glm::vec3 right = obj.WorldRotation() * glm::vec3(1.f, 0.f, 0.f);
    // A right axis pointing straight up or down has no heading in the table's plane, so the angle
    // is 0.
    if (std::fabs(right.x) < 1e-6f && std::fabs(right.z) < 1e-6f)
        return 0.f;
    float a = std::atan2(-right.z, right.x) * 180.f / passkit::kPi;
    // Turns under 0.05 degrees snap to exactly 0.
    if (std::fabs(a) < 0.05f)
        a = 0.f;
    return a;
}

} // namespace ms
