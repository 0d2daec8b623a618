#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace ms {

class Scene;
class GameObject;

// Where a player would press to reach a table object: the screen points of the cards, the deal
// button and the score-sheet rows, in reference-canvas pixels.
class TablePointer {
public:
    explicit TablePointer(Scene& scene) : m_scene(scene) {}

    std::optional<glm::vec2> CardPoint(int slot) const;
    std::optional<glm::vec2> DealPoint() const;
    // The row of that hand type on the current sheet; `why` says what is wrong otherwise.
    std::optional<glm::vec2> RowPoint(const std::string& handTypeName, std::string& why) const;
    // Where an object on the table is seen, through the main camera.
    static std::optional<glm::vec2> ScreenPointOf(Scene& scene, const GameObject& obj);

private:
    Scene& m_scene;
};

} // namespace ms
