#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ms {

class Scene;

// The saloon's tap targets for scripted play, by name: "sign <Location>" is the location sign in view
// that leads to that place, "settings <SettingType>" an entry of the settings table in view.
class PlaceTargets {
public:
    explicit PlaceTargets(Scene& scene) : m_scene(scene) {}

    // Whether the words start with a name of these families ("sign", "settings").
    static bool Names(const std::vector<std::string>& words);
    // Where a player would press to reach it (reference-canvas pixels); `why` says what is wrong when
    // there is nothing of that name in view.
    std::optional<glm::vec2> Point(const std::vector<std::string>& words, std::string& why) const;
    // The names of every such target in view now.
    std::vector<std::string> InView() const;

private:
    Scene& m_scene;
};

} // namespace ms
