#include "game/flow/InGameText.h"

#include "game/localisation/LocalizableTextMesh.h"

#include <algorithm>

namespace ms {

void InGameText::SetText(const std::string& text, float delay) {
    // Finished routines leave the list as texts come.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [](const RoutineHandle& h) { return !h.IsRunning(); }),
                    m_pending.end());
    if (delay <= 0.f) {
        // Shown at once: no older delayed text may overwrite it later.
        for (RoutineHandle& h : m_pending)
            h.Stop();
        m_pending.clear();
        Show(text);
        return;
    }
    // Each delayed text keeps its own time, as several may wait at once.
    m_pending.push_back(StartRoutine(SetTextAsync(text, delay)));
}

Routine InGameText::SetTextAsync(std::string text, float delay) {
    co_await WaitSeconds{delay};
    Show(text);
}

void InGameText::Show(const std::string& text) {
    m_current = text;
    if (m_inGameText)
        m_inGameText->SetText(text, LocalizableTextMesh::EmphasisArgs());
}

} // namespace ms
