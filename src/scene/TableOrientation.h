#pragma once
#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace ms {

class Camera;
class GameObject;
class UIRect;

// Lays the table out for the window's shape: the wide layout on a 1920x1080 canvas, or, in a window
// taller than it is wide (a phone held upright), a 1080x1920 canvas with the card row and the deal
// button above and the score sheet below at the size it has on a wide screen, rather than the wide
// table shrunk into a strip between black bars. The camera and the interface move here, on the
// logic side, so picking and headless runs see the same table as the window.
class TableOrientation : public Component {
public:
    enum class Layout { Wide, Tall };
    // An interface rectangle and where it goes in each layout.
    struct Placed {
        UIRect* rect = nullptr;
        glm::vec2 widePosition{0.f}, wideSize{0.f};
        glm::vec2 tallPosition{0.f}, tallSize{0.f};
    };

    // A thing on the table and where it stands in each layout.
    struct PlacedObject {
        GameObject* object = nullptr;
        glm::vec3 widePosition{0.f}, tallPosition{0.f};
    };

    Camera* m_camera = nullptr;
    std::vector<Placed> m_placed;
    std::vector<PlacedObject> m_placedObjects;

    void Update(float dt) override;
    Layout Current() const { return m_layout; }
    static const char* LayoutName(Layout layout);
    // Puts everything where `layout` wants it.
    void Apply(Layout layout);

private:
    Layout m_layout = Layout::Wide;
};

} // namespace ms
