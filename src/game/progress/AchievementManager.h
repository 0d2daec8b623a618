#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"

#include <optional>
#include <string>
#include <vector>

namespace ms {

// Milestones reported to the platform as "ACHIEVEMENT_<NAME>". The game keeps no record of its own: a
// milestone reached again is reported again, and the platform's services say which are new.
class AchievementManager : public Manager<AchievementManager> {
public:
    enum class Achievement : int32_t {
        WELCOME,
        PENCIL,
        DIAMOND,
        SPADE,
        HEART,
        CLUB,
        TOP_CARD,
        TAROT_UNLOCKED,
        CASINO_UNLOCKED,
        MOON_KEY,
        THE_LOVERS,
        THE_HERMIT,
        THE_WHEEL,
        THE_PRIESTESS,
        THE_DEVIL,
        BROKEN_RUNE,
        FIRST_DRINK,
        STORY_COMPLETE,
        BEAT_BOSS,
        ROYAL_FLUSH,
        STRAIGHT_FLUSH,
        SIX_OF_A_KIND,
        FIRST_UPGRADE,
        ALL_CARDS_UPGRADED,
        TRIPLE_SEVENS,
        SLOT_MACHINE_HUNDRED,
        PLIMSY,
        PRESTIGE,
        BRUISER,
        THOUSAND,
        TWO_THOUSAND,
    };
    static constexpr int32_t kCount = 31;

    struct AchievementEventArgs {
        Achievement achievement = Achievement::WELCOME;
    };
    // Raised when the platform records an achievement for the first time.
    Event<AchievementEventArgs> FirstUnlocked;

    static const char* Name(Achievement a);
    static std::string GetAchievemntId(Achievement a);
    static std::optional<Achievement> FromId(const std::string& id);
    // The identifier of the achievement's title in the string files.
    static const char* TitleKey(Achievement a);
    void UnlockAchievement(Achievement a);
    // The achievements the platform has recorded, in the order they were first unlocked.
    std::vector<Achievement> UnlockedSoFar() const;

    // Identifiers reported since the last call, for scripted play.
    std::vector<std::string> TakeUnlocked();

    // Unlocks through the scene's manager when there is one.
    static void Unlock(Scene& scene, Achievement a);

private:
    std::vector<std::string> m_unlocked;
};

} // namespace ms
