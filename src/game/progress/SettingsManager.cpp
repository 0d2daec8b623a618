/*
 * Stacks the shown settings entries of both columns without gaps, once at start and again on a
 * frame where the platform's ability to vibrate has changed.
 */
#include "game/progress/SettingsManager.h"

namespace ms {

void SettingsManager::Start() {
    Arrange();
}

void SettingsManager::Update(float) {
    // Gamepads come and go while the game runs.
    if (scene().GetPlatform().CanVibrate() != m_couldVibrate)
        Arrange();
}

void SettingsManager::Arrange() {
    Platform& platform = scene().GetPlatform();
    m_couldVibrate = platform.CanVibrate();
    if (m_vibration)
        m_vibration->SetActive(m_couldVibrate);
    if (m_quit)
        m_quit->SetActive(platform.CanQuit());
    for (const auto* column : {&m_elements, &m_secondColumn}) {
        int i = 0;
        for (GameObject* element : *column) {
            // Hidden elements take no step of i, so later ones close up: by default the shown ones
            // sit at 1, 0.5, 0.
            if (!element || !element->ActiveSelf())
                continue;
            element->localPosition.z = m_startOffset + m_deltaOffset * static_cast<float>(i++);
        }
    }
}

} // namespace ms
