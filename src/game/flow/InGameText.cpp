#include "game/flow/InGameText.h"

#include "game/localisation/LocalizableTextMesh.h"

namespace ms {

void InGameText::SetText(const std::string& text, float delay) {
    if (delay <= 0.f) {
        // Shown at once: a later immediate text must not be overwritten by an older delayed one.
        m_pending.Stop();
        Show(text);
        return;
    }
    m_pending = StartRoutine(SetTextAsync(text, delay));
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
