#pragma once
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace ms {

// Milestones reported to the platform as "ACHIEVEMENT_<NAME>". Unlocking keeps no record: a milestone
// reached again is reported again.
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

    static const char* Name(Achievement a);
    static std::string GetAchievemntId(Achievement a);
    void UnlockAchievement(Achievement a);

    // Identifiers reported since the last call, for scripted play.
    std::vector<std::string> TakeUnlocked();

    // Unlocks through the scene's manager when there is one.
    static void Unlock(Scene& scene, Achievement a);

private:
    std::vector<std::string> m_unlocked;
};

} // namespace ms
