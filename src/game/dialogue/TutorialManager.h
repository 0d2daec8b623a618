#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/dialogue/DialogueSCROB.h"
#include "game/scoring/HandScorer.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ms {

class Animator;

// The guided first hand and the one-off tutorial conversations. Its tap gates say what the player
// may touch while a tutorial step waits.
//
// The guided hand walks a first-time player through one fixed row (4, 7, 2, 3, 10): hold the 4, the
// 2 and the 3, deal twice, write a row. Each step's hint stands on the table; a wrong tap is answered
// with a hint of its own and never moves the step on.
class TutorialManager : public Manager<TutorialManager> {
public:
    // The shop's, the casino's and the tarot challenge's conversations come this long after they are
    // asked for.
    static constexpr float kConversationDelay = 2.f;
    // The last step of the guided hand; from there on the checks do nothing.
    static constexpr int32_t kFinishedStep = 6;
    static constexpr float kStepHintDelay = 0.75f;
    static constexpr double kDealsLeftRevealDelay = 2.0;
    static constexpr double kScoreSheetRevealDelay = 2.5;

    Animator* m_animator = nullptr; // the table's interface: "ShowScoreSheet", "ShowDealsLeft"

    bool CanTapCard = true;
    bool CanTapDeal = true;
    bool CanTapScore = true;

    int32_t m_tutorialIndex = 0;
    int32_t m_dealCount = 0;

    // The one-off conversations. Their names and line counts come from data/conversations.json when
    // the manager awakes; a conversation the file does not give keeps these (no lines: it says nothing).
    DialogueSCROB m_postFirstGameTutorial = DialogueSCROB::Named("PostFirstGame");
    DialogueSCROB m_runeGameOverTutorial = DialogueSCROB::Named("RuneGameOver");
    DialogueSCROB m_shopTutorial = DialogueSCROB::Named("Shop");
    DialogueSCROB m_casinoTutorial = DialogueSCROB::Named("Casino");
    DialogueSCROB m_tarotChallengeTutorial = DialogueSCROB::Named("TarotChallenge");
    // First use of each rune.
    DialogueSCROB m_redrawRuneTutorial = DialogueSCROB::Named("RedrawRune");
    DialogueSCROB m_incrementRuneTutorial = DialogueSCROB::Named("IncrementRune");
    DialogueSCROB m_decrementRuneTutorial = DialogueSCROB::Named("DecrementRune");
    DialogueSCROB m_joinRuneTutorial = DialogueSCROB::Named("JoinRune");
    DialogueSCROB m_splitRuneTutorial = DialogueSCROB::Named("SplitRune");
    DialogueSCROB m_suitRuneTutorial = DialogueSCROB::Named("SuitRune");
    // Help on a hand type, asked for by a long press on its score row.
    DialogueSCROB m_varnelTutorial = DialogueSCROB::Named("Varnel");
    DialogueSCROB m_peasantsTutorial = DialogueSCROB::Named("Peasants");
    DialogueSCROB m_aceHighTutorial = DialogueSCROB::Named("AceHigh");
    DialogueSCROB m_royalsTutorial = DialogueSCROB::Named("Royals");
    DialogueSCROB m_smallStraightTutorial = DialogueSCROB::Named("SmallStraight");
    DialogueSCROB m_twoPairsTutorial = DialogueSCROB::Named("TwoPairs");
    DialogueSCROB m_threeOfAKindTutorial = DialogueSCROB::Named("ThreeOfAKind");
    DialogueSCROB m_largeStraightTutorial = DialogueSCROB::Named("LargeStraight");
    DialogueSCROB m_flushTutorial = DialogueSCROB::Named("Flush");
    DialogueSCROB m_fullHouseTutorial = DialogueSCROB::Named("FullHouse");
    DialogueSCROB m_fourOfAKindTutorial = DialogueSCROB::Named("FourOfAKind");
    DialogueSCROB m_straightFlushTutorial = DialogueSCROB::Named("StraightFlush");
    DialogueSCROB m_royalFlushTutorial = DialogueSCROB::Named("RoyalFlush");
    DialogueSCROB m_allEvensOddsTutorial = DialogueSCROB::Named("AllEvensOdds");
    DialogueSCROB m_allBlackAllRedTutorial = DialogueSCROB::Named("AllBlackAllRed");
    DialogueSCROB m_fiveOfAKindTutorial = DialogueSCROB::Named("FiveOfAKind");
    DialogueSCROB m_sixOfAKindTutorial = DialogueSCROB::Named("SixOfAKind");
    DialogueSCROB m_fullCitadelTutorial = DialogueSCROB::Named("FullCitadel");
    DialogueSCROB m_underTenTutorial = DialogueSCROB::Named("UnderTen");
    DialogueSCROB m_evenFullHouseTutorial = DialogueSCROB::Named("EvenFullHouse");
    DialogueSCROB m_oddFullHouseTutorial = DialogueSCROB::Named("OddFullHouse");
    DialogueSCROB m_greatFlushTutorial = DialogueSCROB::Named("GreatFlush");
    // Said the first time these hands are scored.
    DialogueSCROB m_varnelRewardDialogue = DialogueSCROB::Named("VarnelReward");
    DialogueSCROB m_straightFlushRewardDialogue = DialogueSCROB::Named("StraightFlushReward");
    DialogueSCROB m_royalFlushRewardDialogue = DialogueSCROB::Named("RoyalFlushReward");

    // Every conversation field by the name conversations.json knows it by.
    struct ConversationField {
        const char* field;
        DialogueSCROB TutorialManager::*scrob;
    };
    static std::span<const ConversationField> ConversationFields();

    // Takes names and line counts from the text of conversations.json; nothing when the file is
    // missing. Every problem is one log line, and only the conversations concerned are left as they were.
    void LoadConversations(const std::optional<std::string>& text);

    // "DIALOGUE_{NAME}_LINE_{n}", n from 1, one per line of the asset.
    static std::vector<std::string> ConvertSCROBToStringIDs(const DialogueSCROB& scrob);

    // Begins the guided hand, unless the player has seen the introduction.
    void StartTutorial();
    // The guided hand has begun in this run.
    bool IsGuiding() const { return m_guiding; }
    // The guided hand is still being walked through: its cards and moves are the tutorial's.
    bool IsWalkingThroughHand() const { return m_guiding && m_tutorialIndex < kFinishedStep; }
    // Moves the guided hand on when the table shows what its step asks for, or answers the wrong move.
    void CheckState();
    // The row's held cards are exactly these values, in any suits.
    bool CheckSelectedCards(std::span<const int32_t> required) const;
    Routine ShowDealsLeftAfterDelay(double delay);
    Routine ShowScoreSheetAfterDelay(double delay);

    // The conversations the player's once-only gates hand out.
    void ShowShopTutorial();
    void ShowCasinoTutorial();
    // Timed: shows the conversation after the delay, waits for it to end, then marks it seen.
    Routine ShowTarotChallengeTutorial();
    void ShowPostFirstGameTutorial();
    void ShowRuneGameOverTutorial();
    void ShowRuneTutorial(int32_t runeType);
    void ShowHandDialogue(HandScorer::HandTypes handType);
    // Help on a hand type; LargerStraight and ElderFlush have none.
    void ShowHandHelpText(HandScorer::HandTypes handType);
    // The help conversation of a hand type, or nothing.
    const DialogueSCROB* HandHelp(HandScorer::HandTypes handType) const;

protected:
    void OnAwake() override;

private:
    void ShowConversation(const DialogueSCROB& scrob, float delay = 0.f);
    void Hint(const std::string& key, float delay = 0.f);
    void OnCardsDealt();

    bool m_guiding = false;
    Subscription m_cardTappedSub;
    Subscription m_cardsDealtSub;
    Subscription m_handScoredSub;
};

} // namespace ms
