#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <deque>
#include <string>
#include <vector>

namespace ms {

class LocalizableTextMesh;

// The one dialogue box through which the barkeep speaks. Until the full conversation box arrives it
// shows each line on a panel over the table for a few seconds, one after another, without holding
// up play.
class DialogueManager : public Manager<DialogueManager> {
public:
    static constexpr double kLineSeconds = 4.0;

    bool IsActive = false;

    // Scene data.
    GameObject* m_panel = nullptr;
    LocalizableTextMesh* m_text = nullptr;

    void DisplayText(const std::vector<std::string>& keys);
    // Keys shown since the last call, for scripted play.
    std::vector<std::string> TakeShown();
    bool IsShowingLine() const { return m_showing; }

private:
    Routine ShowLinesAsync();
    std::vector<std::string> m_shown;
    std::deque<std::string> m_queue;
    bool m_showing = false;
};

} // namespace ms
