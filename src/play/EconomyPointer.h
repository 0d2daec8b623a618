#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ms {

class Scene;

// The script names of the economy's table objects and where a player presses to reach them:
//   shop <slot 0-3>           the press area over that slot of the barkeep's counter
//   coin                      the first coin lying on the table
//   loan <Cash|Runes|Combat>  the barkeep's loan of that kind
//   item <Object>             a bought object on the table (HeartLens, Pencil, BossKey, ...)
class EconomyPointer {
public:
    explicit EconomyPointer(Scene& scene) : m_scene(scene) {}

    // Whether `target` (the words after `tap`) names one of these; `why` says what is wrong.
    static bool IsTarget(const std::vector<std::string>& target, std::string& why);
    // Its screen point now, in reference-canvas pixels; `why` says why there is none.
    std::optional<glm::vec2> Point(const std::vector<std::string>& target, std::string& why) const;

private:
    Scene& m_scene;
};

} // namespace ms
