/*
 * Turns dialogue assets into string ids and hands them to the scene's DialogueManager; without
 * one, no text is shown. The shop, casino and tarot challenge conversations wait
 * kConversationDelay first, while the others show at once. The casino, tarot challenge and hand
 * paths also update the player or unlock achievements, whether or not a dialogue box exists.
 */
#include "dialogue/TutorialManager.h"

#include "dialogue/DialogueManager.h"
#include "progress/AchievementManager.h"
#include "progress/Player.h"

#include <algorithm>
#include <cctype>

namespace ms {

// Line numbers start at 1: a name of Shop with two lines gives DIALOGUE_SHOP_LINE_1 and
// DIALOGUE_SHOP_LINE_2.
std::vector<std::string> TutorialManager::ConvertSCROBToStringIDs(const DialogueSCROB& scrob) {
    std::string name = scrob.name;
    // toupper is undefined for negative char values, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    std::vector<std::string> ids;
    ids.reserve(scrob.Lines.size());
    for (size_t i = 0; i < scrob.Lines.size(); ++i)
        ids.push_back("DIALOGUE_" + name + "_LINE_" + std::to_string(i + 1));
    return ids;
}

void TutorialManager::ShowConversation(const DialogueSCROB& scrob) {
    if (auto* dialogue = scene().Find<DialogueManager>())
        dialogue->DisplayText(ConvertSCROBToStringIDs(scrob));
}

// Takes the asset by value, so the coroutine holds its own copy across the wait instead of a
// reference that could dangle.
Routine TutorialManager::ShowConversationAfterDelay(DialogueSCROB scrob, double delay) {
    co_await WaitSeconds{delay};
    ShowConversation(scrob);
}

void TutorialManager::ShowShopTutorial() { StartRoutine(ShowConversationAfterDelay(m_shopTutorial, kConversationDelay)); }

void TutorialManager::ShowCasinoTutorial() {
    // The credit is set at once, before the delayed conversation appears.
    if (auto* player = scene().Find<Player>())
        player->FreeCasinoCredit = true;
    StartRoutine(ShowConversationAfterDelay(m_casinoTutorial, kConversationDelay));
}

Routine TutorialManager::ShowTarotChallengeTutorial() {
    co_await WaitSeconds{kConversationDelay};
    ShowConversation(m_tarotChallengeTutorial);
    DialogueManager* dialogue = scene().Find<DialogueManager>();
    if (dialogue) {
        auto ended = [dialogue] { return !dialogue->IsActive; };
        co_await WaitUntil{ended};
    }
    // Runs once the dialogue box is no longer active; with no box there is no wait, and the
    // tutorial still completes.
    if (auto* player = scene().Find<Player>())
        player->CompleteTarotChallengeTutorial();
}

void TutorialManager::ShowPostFirstGameTutorial() { ShowConversation(m_postFirstGameTutorial); }

void TutorialManager::ShowRuneGameOverTutorial() { ShowConversation(m_runeGameOverTutorial); }

void TutorialManager::ShowRuneTutorial(int32_t runeType) {
    // In the order of the rune kinds: redraw, raise, lower, join, split, change suit.
    const DialogueSCROB* byRune[] = {&m_redrawRuneTutorial, &m_incrementRuneTutorial, &m_decrementRuneTutorial,
                                     &m_joinRuneTutorial,   &m_splitRuneTutorial,     &m_suitRuneTutorial};
    // Kinds run from 0 (redraw) to 5 (change suit); any other value shows nothing.
    if (runeType >= 0 && runeType < static_cast<int32_t>(std::size(byRune)))
        ShowConversation(*byRune[runeType]);
}

void TutorialManager::ShowHandDialogue(HandScorer::HandTypes handType) {
    using H = HandScorer::HandTypes;
    using A = AchievementManager::Achievement;
    // Six of a kind unlocks its achievement without a conversation, and Varnel speaks without
    // unlocking one.
    switch (handType) {
    case H::Varnel: ShowConversation(m_varnelRewardDialogue); break;
    case H::StraightFlush:
        ShowConversation(m_straightFlushRewardDialogue);
        AchievementManager::Unlock(scene(), A::STRAIGHT_FLUSH);
        break;
    case H::RoyalFlush:
        ShowConversation(m_royalFlushRewardDialogue);
        AchievementManager::Unlock(scene(), A::ROYAL_FLUSH);
        break;
    case H::SixOfAKind: AchievementManager::Unlock(scene(), A::SIX_OF_A_KIND); break;
    default: break;
    }
}

} // namespace ms
