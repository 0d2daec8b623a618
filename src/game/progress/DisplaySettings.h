#pragma once
#include "engine/Scene.h"
#include "rules/ExtrasData.h"

#include <functional>
#include <vector>

namespace ms {

class UIRect;

// How the game moves and looks, as the player set it at the settings table (kept in extras.json):
// the animation speed, which scales the game's clock and so every timed sequence and animation alike
// while the rules see the same game; reduced motion (no camera glide, no card wobble, fades instead of
// flights); the four-colour deck; the high-contrast sheet and texts; and the interface scale. The
// renderer reads the look from here; the logic applies the speed and the panels' scale itself, so
// presses land where things are drawn.
class DisplaySettings : public Manager<DisplaySettings> {
public:
    // The panels laid over the table that grow with the interface scale, each kept inside the canvas
    // (scene data).
    std::vector<UIRect*> m_scaledPanels;

    const ExtrasData::Options& Current() const { return m_options; }
    int32_t Speed() const { return m_options.Speed; }
    bool ReducedMotion() const { return m_options.ReducedMotion; }
    bool FourColourDeck() const { return m_options.FourColourDeck; }
    bool HighContrast() const { return m_options.HighContrast; }
    // The interface scale as a factor: 1 to 1.5.
    float InterfaceScale() const { return static_cast<float>(m_options.InterfaceScale) / 100.f; }

    // The settings entries' actions.
    void NextSpeed();
    void ToggleReducedMotion();
    void ToggleFourColourDeck();
    void ToggleHighContrast();
    void NextInterfaceScale();

    // Whether motion the eye follows may play (no reduced motion).
    static bool MotionAllowed(const Scene& scene);

    void Start() override;
    void Update(float dt) override;

private:
    // Changes the settings, keeps them in the record and applies them.
    void Change(const std::function<void(ExtrasData::Options&)>& edit);
    void Apply();

    ExtrasData::Options m_options;
    bool m_adopted = false;
    glm::vec2 m_canvas{0.f};
};

} // namespace ms
