/*
 * Translates achievements to and from the identifiers the platform knows, and reports them when
 * they are reached. UnlockAchievement builds the identifier, notes it in m_unlocked for
 * TakeUnlocked, and raises FirstUnlocked only if the platform's services answer true.
 * UnlockedSoFar goes the other way, turning the services' identifiers back into enum values
 * through FromId. Names and titles are looked up by enum value, so the enum, kCount and both
 * tables have to change together.
 */
#include "game/progress/AchievementManager.h"

namespace ms {

const char* AchievementManager::Name(Achievement a) {
    // Entries stand in the enum's order: WELCOME is 0 and TWO_THOUSAND is 30. Too many names do
    // not compile, but one too few leaves a null pointer at the end, and an entry out of place
    // silently reports the wrong achievement.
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
    // The enum may come from a cast integer, so the index is checked before use; anything outside
    // 0 to 30 gives "UNKNOWN".
    return i >= 0 && i < kCount ? kNames[i] : "UNKNOWN";
}

std::string AchievementManager::GetAchievemntId(Achievement a) {
    // These strings are what the platform is told. Changing a name changes the identifier, and
    // FromId would then no longer recognise one recorded under the old name.
    return std::string("ACHIEVEMENT_") + Name(a);
}

// Builds the identifier of each achievement in turn and compares it whole, case included.
// "ACHIEVEMENT_UNKNOWN" finds nothing, because the loop stays within the valid values.
std::optional<AchievementManager::Achievement> AchievementManager::FromId(const std::string& id) {
    for (int32_t i = 0; i < kCount; ++i)
        if (GetAchievemntId(static_cast<Achievement>(i)) == id)
            return static_cast<Achievement>(i);
    return std::nullopt;
}

const char* AchievementManager::TitleKey(Achievement a) {
    static const char* const kTitles[kCount] = {
        "ACHIEVEMENT_TITLE_WELCOME",         "ACHIEVEMENT_TITLE_PENCIL",
        "ACHIEVEMENT_TITLE_DIAMOND",         "ACHIEVEMENT_TITLE_SPADE",
        "ACHIEVEMENT_TITLE_HEART",           "ACHIEVEMENT_TITLE_CLUB",
        "ACHIEVEMENT_TITLE_TOP_CARD",        "ACHIEVEMENT_TITLE_TAROT_UNLOCKED",
        "ACHIEVEMENT_TITLE_CASINO_UNLOCKED", "ACHIEVEMENT_TITLE_MOON_KEY",
        "ACHIEVEMENT_TITLE_THE_LOVERS",      "ACHIEVEMENT_TITLE_THE_HERMIT",
        "ACHIEVEMENT_TITLE_THE_WHEEL",       "ACHIEVEMENT_TITLE_THE_PRIESTESS",
        "ACHIEVEMENT_TITLE_THE_DEVIL",       "ACHIEVEMENT_TITLE_BROKEN_RUNE",
        "ACHIEVEMENT_TITLE_FIRST_DRINK",     "ACHIEVEMENT_TITLE_STORY_COMPLETE",
        "ACHIEVEMENT_TITLE_BEAT_BOSS",       "ACHIEVEMENT_TITLE_ROYAL_FLUSH",
        "ACHIEVEMENT_TITLE_STRAIGHT_FLUSH",  "ACHIEVEMENT_TITLE_SIX_OF_A_KIND",
        "ACHIEVEMENT_TITLE_FIRST_UPGRADE",   "ACHIEVEMENT_TITLE_ALL_CARDS_UPGRADED",
        "ACHIEVEMENT_TITLE_TRIPLE_SEVENS",   "ACHIEVEMENT_TITLE_SLOT_MACHINE_HUNDRED",
        "ACHIEVEMENT_TITLE_PLIMSY",          "ACHIEVEMENT_TITLE_PRESTIGE",
        "ACHIEVEMENT_TITLE_BRUISER",         "ACHIEVEMENT_TITLE_THOUSAND",
        "ACHIEVEMENT_TITLE_TWO_THOUSAND"};
    const auto i = static_cast<int32_t>(a);
    // An index out of range gets the first title, so callers have a real string key to show.
    return i >= 0 && i < kCount ? kTitles[i] : "ACHIEVEMENT_TITLE_WELCOME";
}

void AchievementManager::UnlockAchievement(Achievement a) {
    const std::string id = GetAchievemntId(a);
    scene().LogLine("Unlocking " + id);
    // Noted before the platform answers, and again on each repeat: an achievement reached twice is
    // listed twice, whether or not the event is raised.
    m_unlocked.push_back(id);
    if (scene().GetPlatform().Services().ReportAchievement(id))
        FirstUnlocked.Raise(this, AchievementEventArgs{a});
}

std::vector<AchievementManager::Achievement> AchievementManager::UnlockedSoFar() const {
    std::vector<Achievement> out;
    // Identifiers that match no achievement are left out, so the result can be shorter than the
    // platform's list; the order is kept.
    for (const std::string& id : scene().GetPlatform().Services().UnlockedAchievements())
        if (auto a = FromId(id))
            out.push_back(*a);
    return out;
}

std::vector<std::string> AchievementManager::TakeUnlocked() {
    auto out = std::move(m_unlocked);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared to make sure
    // the next call starts from nothing.
    m_unlocked.clear();
    return out;
}

void AchievementManager::Unlock(Scene& scene, Achievement a) {
    if (auto* m = scene.Find<AchievementManager>())
        m->UnlockAchievement(a);
}

} // namespace ms
