#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ms {

class Scene;

// The runes as script targets, `rune <Modifier>` (`rune IncrementValue`, `rune Join`, ...): where a
// player would press to reach each rune that lies on the table.
class RuneTarget {
public:
    static constexpr const char* kVerb = "rune";

    // Whether `name` names a rune kind at all.
    static bool IsRuneName(const std::string& name);
    // The screen point of that rune in reference-canvas pixels; `why` says what is wrong otherwise.
    static std::optional<glm::vec2> Point(Scene& scene, const std::string& name, std::string& why);
    // The targets a tap would reach now, in rune order: "rune RedrawFromDeck", ...
    static std::vector<std::string> Names(Scene& scene);
};

} // namespace ms
