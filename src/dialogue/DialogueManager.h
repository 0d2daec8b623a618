#pragma once
#include "platform/Scene.h"

#include <string>
#include <vector>

namespace ms {

// The one dialogue box through which the barkeep speaks.
class DialogueManager : public Manager<DialogueManager> {
public:
    bool IsActive = false;

    void DisplayText(const std::vector<std::string>& keys) {
        for (const auto& k : keys) {
            m_shown.push_back(k);
            scene().LogLine("Dialogue: " + k);
        }
    }
    // Keys shown since the last call, for scripted play.
    std::vector<std::string> TakeShown() {
        auto out = std::move(m_shown);
        m_shown.clear();
        return out;
    }

private:
    std::vector<std::string> m_shown;
};

} // namespace ms
