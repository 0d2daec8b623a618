#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace ms {

class Animator;

// The boss encounter's controller: the fight's status, and the three sequences that frame it — the
// opening that turns the table over to the boss, the ending, and the reset that gives the ordinary
// table back. Many parts of the game behave differently while the status is not Inactive.
class DebugBoss : public Manager<DebugBoss> {
public:
    enum class BossStatus : int32_t { Inactive = 0, PhaseOne = 1, PhaseTwo = 2 };

    // The opening's pauses, in order, and the deals that keep the fight from ever running out.
    static constexpr double kOpeningSettle = 0.75;
    static constexpr double kOpeningBlink = 0.5;
    static constexpr double kOpeningStill = 1.5;
    static constexpr double kOpeningCleared = 1.5;
    static constexpr double kOpeningRisen = 1.5;
    static constexpr double kFirstDealDelay = 0.5;
    static constexpr int32_t kFightDeals = 5000;
    // The ending's.
    static constexpr double kVictoryPause = 4.5;
    static constexpr double kDefeatPause = 1.0;
    static constexpr double kBlinkWait = 1.5;
    static constexpr double kCreditsSeconds = 50.0;
    // The reset's.
    static constexpr double kResetSettle = 2.5;
    static constexpr double kResetSheet = 0.75;
    static constexpr int32_t kDealsAfterFight = 2;

    // The monster's lines, by their identifiers in the string files (shown as their text, in its box).
    static constexpr const char* kOpeningLines[] = {"BOSS_MONSTER_OPENING_1", "BOSS_MONSTER_OPENING_2",
                                                    "BOSS_MONSTER_OPENING_3"};
    static constexpr const char* kEndingLine = "BOSS_MONSTER_ENDING";
    static constexpr const char* kVictoryLines[] = {"BOSS_END_VICTORY_LINE_1", "BOSS_END_VICTORY_LINE_2",
                                                    "BOSS_END_VICTORY_LINE_3", "BOSS_END_VICTORY_LINE_4"};
    static constexpr const char* kDefeatLines[] = {"BOSS_END_DEFEAT_LINE_1", "BOSS_END_DEFEAT_LINE_2"};

    BossStatus CurrentStatus = BossStatus::Inactive;

    // Scene data.
    std::vector<GameObject*> m_objectsToDisable; // hidden for the fight
    std::vector<GameObject*> m_objectsToEnable;  // shown for the fight: the boss, its health bar...
    Animator* m_animator = nullptr;              // the table's interface: "ShowScoreSheet"
    Animator* m_cameraAnimator = nullptr;        // the main camera's: "Blink", "BlinkClose"

    // From the Elder Flush button and the combat loan: nothing while a fight or its ending runs.
    void StartCombat();
    // The boss fell in phase two (`success`) or the player lost too many cards in phase one.
    void EndCombat(bool success);
    // From the end of the fight until the table is given back.
    bool IsEnding() const { return m_ending; }
    bool InFight() const { return CurrentStatus != BossStatus::Inactive || m_ending; }

    Routine StartCombatAsync();
    Routine EndCombatAsync(bool success);
    Routine ResetAfterBoss(bool success);

    static BossStatus StatusOf(const Scene& scene) {
        auto* b = scene.Find<DebugBoss>();
        return b ? b->CurrentStatus : BossStatus::Inactive;
    }
    static const char* StatusName(BossStatus status);

protected:
    void OnAwake() override;

private:
    Routine TakeTheTable();
    void ShowAll(const std::vector<GameObject*>& objects, bool shown);
    void SetGates(bool open);
    void SetCameraAnimator(bool enabled);
    std::vector<std::string> MonsterLines(const std::vector<std::string>& ids) const;

    bool m_ending = false;
};

} // namespace ms
