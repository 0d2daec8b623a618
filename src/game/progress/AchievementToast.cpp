/*
 * Shows newly unlocked achievements in two ways, both driven by AchievementManager's FirstUnlocked
 * event. AchievementToast queues each one and a single routine shows them in turn, while
 * AchievementList asks for the whole set again and rewrites its lines. The list also refreshes
 * when the language changes.
 */
#include "game/progress/AchievementToast.h"

#include "engine/TextMesh.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/localisation/LocalizationManager.h"

namespace ms {

void AchievementToast::Start() {
    if (m_panel)
        m_panel->SetActive(false);
    if (auto* achievements = scene().Find<AchievementManager>())
        m_unlockedSub = achievements->FirstUnlocked.Subscribe(
            [this](void*, const AchievementManager::AchievementEventArgs& args) { Show(args.achievement); });
}

void AchievementToast::Show(AchievementManager::Achievement achievement) {
    m_queue.push_back(achievement);
    // A routine already running picks the new entry up in its own loop; a second one would fight
    // over the same panel and title.
    if (!m_showing)
        StartRoutine(ShowQueuedAsync());
}

Routine AchievementToast::ShowQueuedAsync() {
    m_showing = true;
    // The queue is tested again after each wait, so achievements added while one is showing are
    // shown before the routine ends.
    while (!m_queue.empty()) {
        m_current = m_queue.front();
        m_queue.pop_front();
        if (m_title)
            m_title->SetText(AchievementManager::TitleKey(*m_current));
        if (m_panel)
            m_panel->SetActive(true);
        // Up for its reading time whatever the animation speed.
        co_await WaitSeconds{scene().ReadingSeconds(m_showSeconds)};
        if (m_panel)
            m_panel->SetActive(false);
    }
    m_current.reset();
    m_showing = false;
}

void AchievementList::Start() {
    if (auto* achievements = scene().Find<AchievementManager>())
        m_unlockedSub = achievements->FirstUnlocked.Subscribe(
            [this](void*, const AchievementManager::AchievementEventArgs&) { Refresh(); });
    if (auto* loc = scene().Find<LocalizationManager>())
        m_languageSub =
            loc->LanguageChanged.Subscribe([this](void*, const LanguageChangedEventArgs&) { Refresh(); });
    Refresh();
}

void AchievementList::Refresh() {
    auto* achievements = scene().Find<AchievementManager>();
    const std::vector<AchievementManager::Achievement> unlocked =
        achievements ? achievements->UnlockedSoFar() : std::vector<AchievementManager::Achievement>{};
    // The title takes two arguments, the number unlocked and the total, for example "5" and "31".
    if (m_title)
        m_title->SetText("ACHIEVEMENTS_LIST_TITLE",
                         std::vector<std::string>{std::to_string(unlocked.size()),
                                                  std::to_string(AchievementManager::kCount)});
    if (m_empty)
        m_empty->gameObject().SetActive(unlocked.empty());
    // Runs over the lines, not the titles: with two unlocked and three lines the third is emptied,
    // while titles beyond the last line are not shown.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!m_lines[i])
            continue;
        m_lines[i]->SetText(i < unlocked.size() ? AchievementManager::TitleKey(unlocked[i]) : std::string());
    }
}

} // namespace ms
