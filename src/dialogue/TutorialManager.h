#pragma once
#include "dialogue/DialogueSCROB.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "scoring/HandScorer.h"

#include <string>
#include <vector>

namespace ms {

// The guided first hand and the one-off tutorial conversations. Its tap gates say what the player
// may touch while a tutorial step waits.
class TutorialManager : public Manager<TutorialManager> {
public:
    // One-off conversations are shown this long after they are asked for.
    static constexpr double kConversationDelay = 2.0;

    bool CanTapCard = true;
    bool CanTapDeal = true;
    bool CanTapScore = true;

    // Scene data: the one-off conversations.
    DialogueSCROB m_postFirstGameTutorial = DialogueSCROB::Named("PostFirstGame");
    DialogueSCROB m_runeGameOverTutorial = DialogueSCROB::Named("RuneGameOver");
    DialogueSCROB m_shopTutorial = DialogueSCROB::Named("Shop");
    DialogueSCROB m_casinoTutorial = DialogueSCROB::Named("Casino");
    DialogueSCROB m_tarotChallengeTutorial = DialogueSCROB::Named("TarotChallenge");
    DialogueSCROB m_redrawRuneTutorial = DialogueSCROB::Named("RedrawRune");
    DialogueSCROB m_incrementRuneTutorial = DialogueSCROB::Named("IncrementRune");
    DialogueSCROB m_decrementRuneTutorial = DialogueSCROB::Named("DecrementRune");
    DialogueSCROB m_joinRuneTutorial = DialogueSCROB::Named("JoinRune");
    DialogueSCROB m_splitRuneTutorial = DialogueSCROB::Named("SplitRune");
    DialogueSCROB m_suitRuneTutorial = DialogueSCROB::Named("SuitRune");
    DialogueSCROB m_varnelRewardDialogue = DialogueSCROB::Named("VarnelReward");
    DialogueSCROB m_straightFlushRewardDialogue = DialogueSCROB::Named("StraightFlushReward");
    DialogueSCROB m_royalFlushRewardDialogue = DialogueSCROB::Named("RoyalFlushReward");

    // "DIALOGUE_{NAME}_LINE_{n}", n from 1, one per line of the asset.
    static std::vector<std::string> ConvertSCROBToStringIDs(const DialogueSCROB& scrob);

    // The conversations the player's once-only gates hand out.
    void ShowShopTutorial();
    void ShowCasinoTutorial();
    // Timed: shows the conversation after the delay, waits for it to end, then marks it seen.
    Routine ShowTarotChallengeTutorial();
    void ShowPostFirstGameTutorial();
    void ShowRuneGameOverTutorial();
    void ShowRuneTutorial(int32_t runeType);
    void ShowHandDialogue(HandScorer::HandTypes handType);

private:
    void ShowConversation(const DialogueSCROB& scrob);
    Routine ShowConversationAfterDelay(DialogueSCROB scrob, double delay);
};

} // namespace ms
