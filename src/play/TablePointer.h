#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace ms {

class Scene;
class GameObject;

// Where a player would press to reach the cards, the deal button and the score-sheet rows, in
// reference-canvas pixels: the points of those tap targets (TapTargets names every other object).
class TablePointer {
public:
    explicit TablePointer(Scene& scene) : m_scene(scene) {}

    std::optional<glm::vec2> CardPoint(int slot) const;
    std::optional<glm::vec2> DealPoint() const;
    // The row of that hand type on the current sheet; `why` says what is wrong otherwise.
    std::optional<glm::vec2> RowPoint(const std::string& handTypeName, std::string& why) const;
    // Any target by its name ("card 2", "end-game"...); `why` says what is wrong otherwise.
    std::optional<glm::vec2> Point(const std::string& target, std::string& why) const;

private:
    Scene& m_scene;
};

} // namespace ms
