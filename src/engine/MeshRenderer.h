#pragma once
#include "engine/Component.h"
#include "engine/Material.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace ms {

// Something drawn on the table. `mesh` names the shape the renderer draws ("CardFront", "CardBack",
// "Felt", ...); `size` is its footprint in world units (x by z) and `color` tints it.
class MeshRenderer : public Component {
public:
    std::string mesh;
    std::shared_ptr<Material> material = std::make_shared<Material>();
    glm::vec2 size{1.f, 1.f};
    glm::vec4 color{1.f};
    int sortingOrder = 0;
};

} // namespace ms
