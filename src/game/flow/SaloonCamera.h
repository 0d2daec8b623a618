#pragma once
#include "engine/Component.h"
#include "game/flow/GameManager.h"

#include <array>
#include <glm/vec3.hpp>

namespace ms {

class Table;

// Moves the camera through the saloon as the table's animation says: a glide to the place its bools
// name, a cut on "LoadCasino". It moves the camera object itself, so taps, scripts and the window
// agree on what is in view at every frame.
class SaloonCamera : public Component {
public:
    using Location = GameManager::Location;

    Table* m_table = nullptr;
    // Where the camera stands over each place, by Location (scene data).
    std::array<GameObject*, 5> m_places{};
    float m_glideSeconds = 0.9f;

    void Start() override;
    void Update(float dt) override;

    // The place the table's bools name: settings over the casino over the tarot reader over the bar.
    Location Place() const;
    bool IsGliding() const { return m_gliding; }
    // How the camera frames a place: where it stands off the place's anchor and how much it takes
    // in (the orthographic half-height; 0 leaves the camera's own).
    struct Framing {
        glm::vec3 offset{0.f};
        float orthographicSize = 0.f;
    };
    // The framing of each place, by Location: the window's layout sets it (an upright phone frames
    // the tables differently from the other places). A camera at rest takes it at once.
    void SetFramings(const std::array<Framing, 5>& framings);
    const Framing& FramingOf(Location place) const { return m_framings[static_cast<size_t>(place)]; }

private:
    glm::vec3 Target(Location place) const;
    void Snap(Location place);
    void SetSize(float orthographicSize);

    Location m_place = Location::Table;
    std::array<Framing, 5> m_framings{};
    glm::vec3 m_from{0.f};
    glm::vec3 m_to{0.f};
    float m_fromSize = 0.f;
    float m_toSize = 0.f;
    double m_glideStart = 0.0;
    bool m_gliding = false;
    size_t m_loadCasinoSeen = 0;
};

} // namespace ms
