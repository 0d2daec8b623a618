#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/progress/AchievementManager.h"

#include <deque>
#include <vector>

namespace ms {

class LocalizableTextMesh;
class TextMesh;

// A short notice over the table when an achievement is unlocked for the first time; several in a row
// take their turns.
class AchievementToast : public Manager<AchievementToast> {
public:
    GameObject* m_panel = nullptr;
    LocalizableTextMesh* m_title = nullptr;
    double m_showSeconds = 3.0;

    void Start() override;
    void Show(AchievementManager::Achievement achievement);
    bool IsShowing() const { return m_showing; }
    // The achievement shown now, if any.
    std::optional<AchievementManager::Achievement> Current() const { return m_current; }

private:
    Routine ShowQueuedAsync();

    std::deque<AchievementManager::Achievement> m_queue;
    std::optional<AchievementManager::Achievement> m_current;
    bool m_showing = false;
    Subscription m_unlockedSub;
};

// The achievements unlocked so far, listed at the settings table.
class AchievementList : public Component {
public:
    LocalizableTextMesh* m_title = nullptr;
    // One line for each title, in reading order (down the first column, then the next): the titles
    // fill them in the order they were won. Localised texts, so a title takes its language's face.
    std::vector<LocalizableTextMesh*> m_lines;
    LocalizableTextMesh* m_empty = nullptr; // shown while nothing is unlocked

    void Start() override;
    void Refresh();

private:
    Subscription m_unlockedSub;
    Subscription m_languageSub;
};

} // namespace ms
