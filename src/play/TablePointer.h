#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace ms {

class GameObject;
class Scene;

// Where a player would press to reach a table object: the screen points of the cards, the deal
// button and the score-sheet rows, in reference-canvas pixels.
class TablePointer {
public:
    explicit TablePointer(Scene& scene) : m_scene(scene) {}

    // Where the camera shows any table object.
    std::optional<glm::vec2> ObjectPoint(const GameObject& obj) const;
    std::optional<glm::vec2> CardPoint(int slot) const;
    std::optional<glm::vec2> DealPoint() const;
    // The row of that hand type on the current sheet; `why` says what is wrong otherwise.
    std::optional<glm::vec2> RowPoint(const std::string& handTypeName, std::string& why) const;

private:
    Scene& m_scene;
};

} // namespace ms
