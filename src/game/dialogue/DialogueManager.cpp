#include "game/dialogue/DialogueManager.h"

#include "game/localisation/LocalizableTextMesh.h"

namespace ms {

void DialogueManager::DisplayText(const std::vector<std::string>& keys) {
    for (const auto& k : keys) {
        m_shown.push_back(k);
        scene().LogLine("Dialogue: " + k);
        if (!k.empty())
            m_queue.push_back(k);
    }
    if (!m_showing && !m_queue.empty() && m_panel && m_text)
        StartRoutine(ShowLinesAsync());
}

Routine DialogueManager::ShowLinesAsync() {
    m_showing = true;
    m_panel->SetActive(true);
    while (!m_queue.empty()) {
        const std::string key = m_queue.front();
        m_queue.pop_front();
        m_text->SetText(key, LocalizableTextMesh::EmphasisArgs());
        // A line stays for its reading time whatever the animation speed.
        co_await WaitSeconds{scene().ReadingSeconds(kLineSeconds)};
    }
    m_panel->SetActive(false);
    m_showing = false;
}

std::vector<std::string> DialogueManager::TakeShown() {
    auto out = std::move(m_shown);
    m_shown.clear();
    return out;
}

} // namespace ms
