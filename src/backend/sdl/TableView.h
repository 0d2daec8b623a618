#pragma once
#include "backend/sdl/Letterbox.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ms {

class Camera;
class GameObject;

// The table as the main camera sees it from above, in the window's output pixels.
class TableView {
public:
    // `shake`: output pixels the whole picture is jolted by this frame.
    TableView(const Camera& camera, const Letterbox& box, glm::vec2 shake = glm::vec2(0.f))
        : m_camera(camera), m_box(box), m_shake(shake) {}

    const Camera& GetCamera() const { return m_camera; }
    const Letterbox& Box() const { return m_box; }
    glm::vec2 ToOutput(const glm::vec3& world) const;
    // Output pixels per world unit.
    float PixelsPerUnit() const;
    // How large a flat thing of `size` (x and z, world units) under `obj` looks.
    glm::vec2 Footprint(const GameObject& obj, glm::vec2 size) const;
    // The object's turn about the vertical axis, in degrees clockwise on screen.
    static float AngleOf(const GameObject& obj);

private:
    const Camera& m_camera;
    const Letterbox& m_box;
    glm::vec2 m_shake;
};

} // namespace ms
