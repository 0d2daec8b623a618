#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/input/ITappable.h"

#include <array>
#include <string>

namespace ms {

class Animator;
class Card;
class LerpToTarget;
class TextMesh;

// The tarot reader's table: the single card she lays out, the readings she sells for chips (the five
// tarot challenges in order, then plain readings without end) and the rune a completed challenge
// earns, shown on her table until the player taps it and it flies to them.
//
// What is on offer is not saved: each visit lays the table out again from the player's tracked
// challenge, completed challenges and pending reward.
class TarotManager : public Manager<TarotManager>, public ITappable {
public:
    static constexpr int32_t kRewardCount = 5;
    // A bought reading's line comes this long after the card turns.
    static constexpr float kLineDelay = 1.5f;
    // The shop restocks this long after a reward is collected.
    static constexpr float kRestockDelay = 1.5f;

    // Scene values.
    Card* m_card = nullptr;
    Animator* m_animator = nullptr; // bool "Reveal": the card lies face up
    // The reward objects by reward index: 0 raise, 1 lower, 2 join, 3 split, 4 suit.
    std::array<Template, kRewardCount> m_runes{};
    GameObject* m_runeSpawnPoint = nullptr;
    TextMesh* m_costText = nullptr;
    GameObject* m_leftTappable = nullptr;

    // The reward waiting to be tapped; none while none waits or once it has been sent on its way.
    LerpToTarget* m_runeLerpToTarget = nullptr;
    std::string m_costGlyphString = "<sprite name=\"default\">";
    int32_t m_randomTarot = -1; // the plain reading on offer (0-15)
    int32_t m_cost = 0;
    bool m_showingRune = false;
    bool m_canBuy = false;
    int32_t m_challengeToBuy = -1; // -1: a plain reading

    // Lays the table out: called on arriving at the tarot table and after a reward is collected.
    void UpdateTarotCard();
    void BuyTarotReading();
    void SetChallengeText(int32_t challenge, int32_t value);
    void Reveal(bool reveal);
    // The reward has reached the player.
    void CollectRune();

    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override;
    bool CanFocus() const override { return true; }
    ITappable* Left() const override;

    // The reward object on the table, alive and not yet sent on its way; none otherwise.
    LerpToTarget* WaitingReward() const;
    // A tap on the card would do something now: a reading is on offer and the player has heard how
    // the readings work (without the chips for it, she says so).
    bool TapWouldAct() const;
    bool IsRevealed() const;

private:
    void ShowReward();
    Routine CollectRuneAsync();
    void SetPrice(const std::string& text);

    // The reward object and its id: the object goes when its flight ends.
    GameObject* m_rewardObject = nullptr;
    uint64_t m_rewardId = 0;
    bool m_collecting = false;
};

} // namespace ms
