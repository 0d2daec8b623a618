#pragma once
#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ms {

class GameObject;

// Pins a top canvas rectangle to a table object, so interface printed on a table (its score sheet,
// its game-over banner) travels across the screen with that table when the camera moves. The
// rectangle sits at `restPosition` while the anchor is at the centre of the screen.
class CanvasAnchor : public Component {
public:
    GameObject* anchor = nullptr;
    glm::vec2 restPosition{0.f};
    // How the camera stands off the anchor when it is over the anchor's place (the window's layout).
    glm::vec3 cameraOffset{0.f};

    void Start() override { Apply(); }
    void Update(float) override { Apply(); }
    void Apply();
};

} // namespace ms
