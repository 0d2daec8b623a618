#include "game/progress/AchievementManager.h"

namespace ms {

const char* AchievementManager::Name(Achievement a) {
    static const char* const kNames[kCount] = {"WELCOME",         "PENCIL",
                                               "DIAMOND",         "SPADE",
                                               "HEART",           "CLUB",
                                               "TOP_CARD",        "TAROT_UNLOCKED",
                                               "CASINO_UNLOCKED", "MOON_KEY",
                                               "THE_LOVERS",      "THE_HERMIT",
                                               "THE_WHEEL",       "THE_PRIESTESS",
                                               "THE_DEVIL",       "BROKEN_RUNE",
                                               "FIRST_DRINK",     "STORY_COMPLETE",
                                               "BEAT_BOSS",       "ROYAL_FLUSH",
                                               "STRAIGHT_FLUSH",  "SIX_OF_A_KIND",
                                               "FIRST_UPGRADE",   "ALL_CARDS_UPGRADED",
                                               "TRIPLE_SEVENS",   "SLOT_MACHINE_HUNDRED",
                                               "PLIMSY",          "PRESTIGE",
                                               "BRUISER",         "THOUSAND",
                                               "TWO_THOUSAND"};
    const auto i = static_cast<int32_t>(a);
    return i >= 0 && i < kCount ? kNames[i] : "UNKNOWN";
}

std::string AchievementManager::GetAchievemntId(Achievement a) {
    return std::string("ACHIEVEMENT_") + Name(a);
}

void AchievementManager::UnlockAchievement(Achievement a) {
    const std::string id = GetAchievemntId(a);
    scene().LogLine("Unlocking " + id);
    m_unlocked.push_back(id);
}

std::vector<std::string> AchievementManager::TakeUnlocked() {
    auto out = std::move(m_unlocked);
    m_unlocked.clear();
    return out;
}

void AchievementManager::Unlock(Scene& scene, Achievement a) {
    if (auto* m = scene.Find<AchievementManager>())
        m->UnlockAchievement(a);
}

} // namespace ms
