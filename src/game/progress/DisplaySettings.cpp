/*
 * Holds the working copy of the player's display options and puts them into effect. Update takes
 * the options from ExtrasFile once that is loaded, and afterwards only watches for a change of
 * canvas size. Each settings action goes through Change, which edits the copy, writes it to the
 * record and calls Apply for the clock speed and the panel scales.
 */
#include "game/progress/DisplaySettings.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/progress/ExtrasFile.h"

#include <algorithm>

namespace ms {

bool DisplaySettings::MotionAllowed(const Scene& scene) {
    const auto* settings = scene.Find<DisplaySettings>();
    // Without a settings manager in the scene, motion is allowed.
    return !settings || !settings->ReducedMotion();
}

void DisplaySettings::Start() {
    // Tries to adopt the record at once; if it is not loaded yet, later updates keep trying.
    Update(0.f);
}

void DisplaySettings::Update(float) {
    // The settings take effect as soon as the record is read; the panels follow the canvas when the
    // window turns between the wide and the tall layout.
    if (!m_adopted) {
        auto* extras = scene().Find<ExtrasFile>();
        if (!extras || !extras->IsLoaded())
            return;
        // Adoption happens once. From then on m_options leads and the record is written from it,
        // not read again.
        m_adopted = true;
        m_options = extras->Data().Settings;
        Apply();
    } else if (scene().CanvasSize() != m_canvas) {
        Apply();
    }
}

void DisplaySettings::Change(const std::function<void(ExtrasData::Options&)>& edit) {
    edit(m_options);
    if (auto* extras = scene().Find<ExtrasFile>(); extras && extras->IsLoaded())
        extras->Edit().Settings = m_options;
    Apply();
}

void DisplaySettings::Apply() {
    scene().SetTimeScale(static_cast<float>(m_options.Speed));
    // Each panel grows about its pivot as far as the canvas has room for it.
    m_canvas = scene().CanvasSize();
    const float wanted = InterfaceScale();
    for (UIRect* panel : m_scaledPanels) {
        if (!panel)
            continue;
        const glm::vec2 at = panel->CanvasPivot();
        float fits = wanted;
        for (int axis = 0; axis < 2; ++axis) {
            // The panel's extent on either side of its pivot, each limited by the room on that
            // side. A panel 400 wide with its pivot in the middle, at 250 on a canvas of 1000,
            // allows 250/200 = 1.25 before and 750/200 = 3.75 after, so a wanted 1.5 becomes 1.25.
            const float before = panel->size[axis] * panel->pivot[axis];
            const float after = panel->size[axis] * (1.f - panel->pivot[axis]);
            // A pivot on the panel's edge leaves no extent on that side, which then sets no limit
            // and must not be divided by.
            if (before > 0.f)
                fits = std::min(fits, at[axis] / before);
            if (after > 0.f)
                fits = std::min(fits, (m_canvas[axis] - at[axis]) / after);
        }
        // A panel is never shrunk below its own size, even where it does not fit. std::clamp needs
        // wanted to be at least 1.
        panel->scale = std::clamp(fits, 1.f, wanted);
    }
}

void DisplaySettings::NextSpeed() {
    Change([](ExtrasData::Options& o) { o.Speed = ExtrasData::NextSpeed(o.Speed); });
}

void DisplaySettings::ToggleReducedMotion() {
    Change([](ExtrasData::Options& o) { o.ReducedMotion = !o.ReducedMotion; });
}

void DisplaySettings::ToggleFourColourDeck() {
    Change([](ExtrasData::Options& o) { o.FourColourDeck = !o.FourColourDeck; });
}

void DisplaySettings::ToggleHighContrast() {
    Change([](ExtrasData::Options& o) { o.HighContrast = !o.HighContrast; });
}

void DisplaySettings::NextInterfaceScale() {
    Change(
        [](ExtrasData::Options& o) { o.InterfaceScale = ExtrasData::NextInterfaceScale(o.InterfaceScale); });
}

} // namespace ms
