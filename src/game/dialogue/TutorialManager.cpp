/*
 * Loads the tutorial conversations, turns them into string IDs for the dialogue box, and runs the
 * guided first hand as a small state machine. LoadConversations fills in a name and a line count
 * for each conversation; the Show methods later build IDs from those two and hand them to
 * DialogueManager. StartTutorial subscribes to card taps, deals and scored hands, and all three
 * lead to CheckState. CheckState reads the step in m_tutorialIndex and the deals in m_dealCount,
 * gives a hint, and sets the CanTap gates for the next move. Other managers are looked up at the
 * moment of use, and a missing one is skipped.
 */
#include "game/dialogue/TutorialManager.h"

#include "engine/Animator.h"
#include "engine/TextCase.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/ConversationAssets.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TapThroughTutorial.h"
#include "game/economy/Bank.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameText.h"
#include "game/input/CursorManager.h"
#include "game/input/InputManager.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"
#include "game/scoring/ScoreSheet.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ms {

namespace {

using T = TutorialManager;
// Ties each key of conversations.json to the member it fills, so one loop can load them all. A new
// conversation needs a row here: without it the file's entry is logged as no tutorial conversation
// and the member keeps its default from the header.
constexpr T::ConversationField kConversationFields[] = {
    {"m_postFirstGameTutorial", &T::m_postFirstGameTutorial},
    {"m_runeGameOverTutorial", &T::m_runeGameOverTutorial},
    {"m_shopTutorial", &T::m_shopTutorial},
    {"m_casinoTutorial", &T::m_casinoTutorial},
    {"m_tarotChallengeTutorial", &T::m_tarotChallengeTutorial},
    {"m_redrawRuneTutorial", &T::m_redrawRuneTutorial},
    {"m_incrementRuneTutorial", &T::m_incrementRuneTutorial},
    {"m_decrementRuneTutorial", &T::m_decrementRuneTutorial},
    {"m_joinRuneTutorial", &T::m_joinRuneTutorial},
    {"m_splitRuneTutorial", &T::m_splitRuneTutorial},
    {"m_suitRuneTutorial", &T::m_suitRuneTutorial},
    {"m_varnelTutorial", &T::m_varnelTutorial},
    {"m_peasantsTutorial", &T::m_peasantsTutorial},
    {"m_aceHighTutorial", &T::m_aceHighTutorial},
    {"m_royalsTutorial", &T::m_royalsTutorial},
    {"m_smallStraightTutorial", &T::m_smallStraightTutorial},
    {"m_twoPairsTutorial", &T::m_twoPairsTutorial},
    {"m_threeOfAKindTutorial", &T::m_threeOfAKindTutorial},
    {"m_largeStraightTutorial", &T::m_largeStraightTutorial},
    {"m_flushTutorial", &T::m_flushTutorial},
    {"m_fullHouseTutorial", &T::m_fullHouseTutorial},
    {"m_fourOfAKindTutorial", &T::m_fourOfAKindTutorial},
    {"m_straightFlushTutorial", &T::m_straightFlushTutorial},
    {"m_royalFlushTutorial", &T::m_royalFlushTutorial},
    {"m_allEvensOddsTutorial", &T::m_allEvensOddsTutorial},
    {"m_allBlackAllRedTutorial", &T::m_allBlackAllRedTutorial},
    {"m_fiveOfAKindTutorial", &T::m_fiveOfAKindTutorial},
    {"m_sixOfAKindTutorial", &T::m_sixOfAKindTutorial},
    {"m_fullCitadelTutorial", &T::m_fullCitadelTutorial},
    {"m_underTenTutorial", &T::m_underTenTutorial},
    {"m_evenFullHouseTutorial", &T::m_evenFullHouseTutorial},
    {"m_oddFullHouseTutorial", &T::m_oddFullHouseTutorial},
    {"m_greatFlushTutorial", &T::m_greatFlushTutorial},
    {"m_varnelRewardDialogue", &T::m_varnelRewardDialogue},
    {"m_straightFlushRewardDialogue", &T::m_straightFlushRewardDialogue},
    {"m_royalFlushRewardDialogue", &T::m_royalFlushRewardDialogue},
};

} // namespace

std::span<const TutorialManager::ConversationField> TutorialManager::ConversationFields() {
    return kConversationFields;
}

// The file's text goes on to LoadConversations unchecked, since a failed read is reported there.
void TutorialManager::OnAwake() {
    LoadConversations(scene().GetPlatform().GetResources().LoadFile(ConversationAssets::kPath));
}

void TutorialManager::LoadConversations(const std::optional<std::string>& text) {
    const std::string where = std::string("Tutorial: ") + ConversationAssets::kPath;
    std::string why;
    const auto assets = ConversationAssets::Read(text, &why);
    if (!assets) {
        // The return leaves the conversations as they were, so without a file they keep their
        // default names and have no lines.
        scene().LogLine(where + " " + why + "; the tutorial conversations say nothing");
        return;
    }
    auto isField = [](const std::string& name) {
        return std::any_of(std::begin(kConversationFields), std::end(kConversationFields),
                           [&](const ConversationField& f) { return name == f.field; });
    };
    for (const auto& problem : assets->problems) {
        // The opening reports its own.
        if (TapThroughTutorial::OwnsEntry(problem.field))
            continue;
        // A problem may still leave a usable entry. Only a known field that ended up without one
        // gets the added note that its conversation says nothing.
        const bool dropped = isField(problem.field) && !assets->entries.count(problem.field);
        scene().LogLine(where + ": " + problem.what + (dropped ? "; that conversation says nothing" : ""));
    }
    // Entries that neither this manager nor the opening knows, such as a misspelt key, are logged
    // and otherwise have no effect.
    for (const auto& [field, entry] : assets->entries)
        if (!isField(field) && !TapThroughTutorial::OwnsEntry(field))
            scene().LogLine(where + ": " + ConversationAssets::Printable(field) +
                            " is no tutorial conversation; ignored");
    for (const ConversationField& f : kConversationFields) {
        auto it = assets->entries.find(f.field);
        if (it == assets->entries.end()) {
            // A broken entry is absent from the entries too, but its problem was logged above.
            // Looking for it here keeps such a conversation to one line in the log, and "has no"
            // is left for fields the file never mentions.
            const bool reported = std::any_of(assets->problems.begin(), assets->problems.end(),
                                              [&](const auto& problem) { return problem.field == f.field; });
            if (!reported)
                scene().LogLine(where + " has no " + f.field + "; that conversation says nothing");
            continue;
        }
        DialogueSCROB& scrob = this->*f.scrob;
        scrob.name = it->second.name;
        // The lines are stored as empty strings because only their number is used:
        // ConvertSCROBToStringIDs makes one ID per element and never reads the text.
        scrob.Lines.assign(static_cast<size_t>(it->second.lines), std::string());
    }
}

// A conversation named "Shop" with two lines gives DIALOGUE_SHOP_LINE_1 and DIALOGUE_SHOP_LINE_2.
// One without lines gives an empty list. Changing a name in conversations.json therefore changes
// the IDs that are looked up.
std::vector<std::string> TutorialManager::ConvertSCROBToStringIDs(const DialogueSCROB& scrob) {
    const std::string name = AsciiUpper(scrob.name);
    std::vector<std::string> ids;
    ids.reserve(scrob.Lines.size());
    for (size_t i = 0; i < scrob.Lines.size(); ++i)
        ids.push_back("DIALOGUE_" + name + "_LINE_" + std::to_string(i + 1));
    return ids;
}

// ---- One-off conversations -------------------------------------------------------------------------

void TutorialManager::ShowConversation(const DialogueSCROB& scrob, float delay) {
    // A conversation without lines (its asset missing or broken) opens the box and closes it again.
    if (auto* dialogue = scene().Find<DialogueManager>())
        dialogue->DisplayText(ConvertSCROBToStringIDs(scrob), false, false, delay, false);
}

void TutorialManager::ShowShopTutorial() {
    ShowConversation(m_shopTutorial, kConversationDelay);
}

void TutorialManager::ShowCasinoTutorial() {
    // The credit is given before the conversation and does not depend on it, so it comes even when
    // the conversation has no lines or there is no DialogueManager.
    if (auto* player = scene().Find<Player>())
        player->FreeCasinoCredit = true;
    ShowConversation(m_casinoTutorial, kConversationDelay);
}

Routine TutorialManager::ShowTarotChallengeTutorial() {
    // Seen only once the player has read it to the end.
    if (auto* dialogue = scene().Find<DialogueManager>())
        co_await dialogue->DisplayText(ConvertSCROBToStringIDs(m_tarotChallengeTutorial), false, false,
                                       kConversationDelay, false);
    // The player is looked up after the wait, so no pointer to it is held while the routine is
    // suspended. Without a DialogueManager there is no wait, and the tutorial is marked complete
    // straight away.
    if (auto* player = scene().Find<Player>())
        player->CompleteTarotChallengeTutorial();
}

void TutorialManager::ShowPostFirstGameTutorial() {
    ShowConversation(m_postFirstGameTutorial);
}

void TutorialManager::ShowRuneGameOverTutorial() {
    ShowConversation(m_runeGameOverTutorial);
}

void TutorialManager::ShowRuneTutorial(int32_t runeType) {
    // In the order of the rune kinds: redraw, raise, lower, join, split, change suit.
    const DialogueSCROB* byRune[] = {&m_redrawRuneTutorial,    &m_incrementRuneTutorial,
                                     &m_decrementRuneTutorial, &m_joinRuneTutorial,
                                     &m_splitRuneTutorial,     &m_suitRuneTutorial};
    // The rune kind is used directly as the array index: 0 to 5 are valid, 4 being the split rune,
    // and a value such as -1 or 6 shows nothing. Reordering the array would attach conversations
    // to the wrong runes.
    if (runeType >= 0 && runeType < static_cast<int32_t>(std::size(byRune)))
        ShowConversation(*byRune[runeType]);
}

// Reward conversation and achievement are separate: Varnel has only the conversation, SixOfAKind
// only the achievement, the two straight and royal flushes both. No record is kept of earlier
// calls, so limiting this to the first time is up to the caller.
void TutorialManager::ShowHandDialogue(HandScorer::HandTypes handType) {
    using H = HandScorer::HandTypes;
    using A = AchievementManager::Achievement;
    switch (handType) {
    case H::Varnel:
        ShowConversation(m_varnelRewardDialogue);
        break;
    case H::StraightFlush:
        ShowConversation(m_straightFlushRewardDialogue);
        AchievementManager::Unlock(scene(), A::STRAIGHT_FLUSH);
        break;
    case H::RoyalFlush:
        ShowConversation(m_royalFlushRewardDialogue);
        AchievementManager::Unlock(scene(), A::ROYAL_FLUSH);
        break;
    case H::SixOfAKind:
        AchievementManager::Unlock(scene(), A::SIX_OF_A_KIND);
        break;
    default:
        break;
    }
}

// The pairing is made by this switch and not by matching names: FullerHouse, for one, uses
// m_fullCitadelTutorial, and the odd/even and red/black pairs share one conversation each. The
// pointer refers to a member of this manager, so it must not outlive it.
const DialogueSCROB* TutorialManager::HandHelp(HandScorer::HandTypes handType) const {
    using H = HandScorer::HandTypes;
    switch (handType) {
    case H::Varnel:
        return &m_varnelTutorial;
    case H::AceHigh:
        return &m_aceHighTutorial;
    case H::Peasant:
        return &m_peasantsTutorial;
    case H::Royal:
        return &m_royalsTutorial;
    case H::SmallStraight:
        return &m_smallStraightTutorial;
    case H::TwoPairs:
        return &m_twoPairsTutorial;
    case H::ThreeOfAKind:
        return &m_threeOfAKindTutorial;
    case H::LargeStraight:
        return &m_largeStraightTutorial;
    case H::Flush:
        return &m_flushTutorial;
    case H::FullHouse:
        return &m_fullHouseTutorial;
    case H::FourOfAKind:
        return &m_fourOfAKindTutorial;
    case H::StraightFlush:
        return &m_straightFlushTutorial;
    case H::RoyalFlush:
        return &m_royalFlushTutorial;
    case H::AllOdds:
    case H::AllEvens:
        return &m_allEvensOddsTutorial;
    case H::AllRed:
    case H::AllBlack:
        return &m_allBlackAllRedTutorial;
    case H::UnderTen:
        return &m_underTenTutorial;
    case H::FiveOfAKind:
        return &m_fiveOfAKindTutorial;
    case H::SixOfAKind:
        return &m_sixOfAKindTutorial;
    case H::FullerHouse:
        return &m_fullCitadelTutorial;
    case H::GreaterFlush:
        return &m_greatFlushTutorial;
    case H::EvenFullHouse:
        return &m_evenFullHouseTutorial;
    case H::OddFullHouse:
        return &m_oddFullHouseTutorial;
    // These two rows have no help conversation.
    case H::LargerStraight:
    case H::ElderFlush:
        return nullptr;
    }
    // Reached only by a value that is none of the listed hand types. As the switch has no default,
    // compilers that warn about unhandled enumerators can point out a newly added hand type.
    return nullptr;
}

void TutorialManager::ShowHandHelpText(HandScorer::HandTypes handType) {
    const DialogueSCROB* help = HandHelp(handType);
    auto* dialogue = scene().Find<DialogueManager>();
    if (help && dialogue)
        dialogue->DisplayHelpText(ConvertSCROBToStringIDs(*help));
}

// ---- The guided first hand ------------------------------------------------------------------------

void TutorialManager::StartTutorial() {
    auto* player = scene().Find<Player>();
    // m_guiding is never cleared again, so a second call neither subscribes twice nor resets the
    // gates. A missing Player counts as one who has not seen the introduction.
    if (m_guiding || (player && player->HasSeenIntro()))
        return;
    m_guiding = true;
    // Only cards are open at first. Dealing opens once the three cards are held, scoring after the
    // player's second deal.
    CanTapScore = false;
    CanTapCard = true;
    CanTapDeal = false;
    // The guided hand is not to be ended from under itself; the end-game button opens again with the
    // first deal after the introduction is seen.
    if (auto* sheet = scene().Find<ScoreSheet>(); sheet && sheet->m_endGameButton)
        sheet->m_endGameButton->interactable = false;
    // The three managers are looked up once, here, so they must exist before the guided hand
    // starts. Taps and scored hands go straight to CheckState, while deals pass through
    // OnCardsDealt to be counted first. The subscriptions stay after the hand is over; CheckState
    // then does nothing at kFinishedStep.
    if (auto* input = scene().Find<InputManager>())
        m_cardTappedSub =
            input->CardTapped.Subscribe([this](void*, const CardTappedEventArgs&) { CheckState(); });
    if (auto* deck = scene().Find<Deck>())
        m_cardsDealtSub =
            deck->CardsDealt.Subscribe([this](void*, const EmptyEventArgs&) { OnCardsDealt(); });
    if (auto* gm = scene().Find<GameManager>())
        m_handScoredSub = gm->HandScored.Subscribe([this](void*, const EmptyEventArgs&) { CheckState(); });
}

// Deals are counted only through the subscription made in StartTutorial, so that must be in place
// before the fixed first deal. Otherwise the count runs one behind and steps 3 and 4, which wait
// for exactly 2 and 3, do not match.
void TutorialManager::OnCardsDealt() {
    // The fixed first deal makes the count 1; the player's first and second deals make it 2 and 3.
    const int32_t before = m_dealCount++;
    // The fixed deal is no move of the player's and would be answered with a wrong-move hint.
    // Deals after the second are kept out as well, because at step 5 a call to CheckState ends the
    // guided hand.
    if (before == 1 || before == 2)
        CheckState();
}

void TutorialManager::Hint(const std::string& key, float delay) {
    if (auto* text = scene().Find<InGameText>())
        text->SetText(key, delay);
}

// The required values must differ from one another, because each is only looked for, not counted.
// With 2 and 4 required, holding 4 and 7 fails on the missing 2, and holding 2, 4 and 7 fails on
// the count of three against two. Empty entries in the selection are not counted, and without a
// CardDisplay the check fails.
bool TutorialManager::CheckSelectedCards(std::span<const int32_t> required) const {
    auto* row = scene().Find<CardDisplay>();
    if (!row)
        return false;
    const std::vector<CardRef> selected = row->GetSelectedCardData();
    const auto held =
        std::count_if(selected.begin(), selected.end(), [](const CardRef& c) { return c != nullptr; });
    for (int32_t value : required)
        if (std::none_of(selected.begin(), selected.end(),
                         [value](const CardRef& c) { return c && c->Value == value; }))
            return false;
    // An extra card held fails the check too.
    return held == static_cast<std::ptrdiff_t>(required.size());
}

namespace {

// The first three steps ask for held cards: the 4, then the 2 as well, then the 3; the glow moves from
// the card just held to the next one to hold.
struct HoldStep {
    // Card values, of which only the first `count` are used; the zeros just fill the array.
    std::array<int32_t, 3> values;
    size_t count;
    const char* wrong;
    const char* next;
    // The glow numbers are positions in the row, counted from 0, not card values. In the fixed row
    // 4, 7, 2, 3, 10 the 4 lies at position 0, the 2 at 2 and the 3 at 3.
    int32_t glowOff;
    int32_t glowOn; // -1: none
};
constexpr HoldStep kHoldSteps[] = {
    {{4, 0, 0}, 1, "TUTORIAL_WRONG_1", "TUTORIAL_STEP_2", 0, 2},
    {{2, 4, 0}, 2, "TUTORIAL_WRONG_2", "TUTORIAL_STEP_3", 2, 3},
    {{2, 4, 3}, 3, "TUTORIAL_WRONG_3", "TUTORIAL_STEP_4", 3, -1},
};
// Index of the last row of kHoldSteps. CheckState uses the step number as an index up to this
// value and continues with case 3 of its switch, so a new hold step means changing this and the
// case numbers together.
constexpr int32_t kLastHoldStep = 2;
constexpr std::array<int32_t, 3> kTheThree{2, 4, 3};

} // namespace

// Callers do not say which event happened, so each step is judged from the held cards and the deal
// count alone. One call moves on by one step at most. Steps 0 to 2 come from kHoldSteps, steps 3
// to 5 from the switch.
void TutorialManager::CheckState() {
    auto* row = scene().Find<CardDisplay>();
    auto* deck = scene().Find<Deck>();
    if (m_tutorialIndex >= 0 && m_tutorialIndex <= kLastHoldStep) {
        const HoldStep& step = kHoldSteps[m_tutorialIndex];
        // The selection must match exactly. At step 1, adding the 2 to the held 4 passes, while
        // adding the 7 or letting go of the 4 brings the wrong-move hint and leaves the step where
        // it is.
        if (!CheckSelectedCards(std::span<const int32_t>(step.values.data(), step.count))) {
            Hint(step.wrong);
            if (m_tutorialIndex == kLastHoldStep) {
                CanTapCard = true;
                CanTapDeal = false;
            }
            return;
        }
        Hint(step.next);
        if (row) {
            row->StopSheenOnCard(step.glowOff);
            if (step.glowOn >= 0)
                row->StartSheenOnCard(step.glowOn);
        }
        if (m_tutorialIndex == kLastHoldStep) {
            // The three are held: the cards are closed and the deal is the next thing to do.
            CanTapCard = false;
            CanTapDeal = true;
            if (deck)
                deck->StartSheenOnDeck();
        }
        ++m_tutorialIndex;
        return;
    }
    switch (m_tutorialIndex) {
    case 3:
        // The fixed deal made the count 1, so 2 means the player has dealt once, and the three
        // must still be held after it. If they are not, the cards open and the deal closes; if
        // they are but the count is not 2, it is the other way round.
        if (m_dealCount != 2 || !CheckSelectedCards(kTheThree)) {
            Hint("TUTORIAL_WRONG_4");
            CanTapCard = true;
            CanTapDeal = false;
            if (CheckSelectedCards(kTheThree)) {
                Hint("TUTORIAL_WRONG_5");
                CanTapCard = false;
                CanTapDeal = true;
            }
            return;
        }
        Hint("TUTORIAL_STEP_5", kStepHintDelay);
        m_tutorialIndex = 4;
        // The cards stay closed from here through the second deal, until the scored hand opens
        // everything at step 5.
        CanTapCard = false;
        CanTapDeal = true;
        StartRoutine(ShowDealsLeftAfterDelay(kDealsLeftRevealDelay));
        return;
    case 4:
        // Anything that arrives before the second deal is passed over without a hint.
        if (m_dealCount != 3)
            return;
        Hint("TUTORIAL_STEP_6", kStepHintDelay);
        CanTapScore = true;
        if (auto* gm = scene().Find<GameManager>())
            gm->UpdateScoreSheet();
        if (deck)
            deck->StopSheenOnDeck();
        if (auto* bank = scene().Find<Bank>())
            bank->gameObject().SetActive(true);
        StartRoutine(ShowScoreSheetAfterDelay(kScoreSheetRevealDelay));
        m_tutorialIndex = 5;
        return;
    case 5:
        // Nothing on the table is tested here: the first call at this step ends the guided hand,
        // and HandScored is the event that brings it.
        Hint("");
        CanTapCard = true;
        CanTapDeal = true;
        CanTapScore = true;
        // The step is set before the player is marked, so IsWalkingThroughHand is already false
        // while MarkIntroSeen runs. The mark is made only here, so a guided hand left earlier does
        // not set it.
        m_tutorialIndex = kFinishedStep;
        if (auto* player = scene().Find<Player>())
            player->MarkIntroSeen();
        return;
    default:
        return;
    }
}

// Runs on its own timer and does not look at the step again, so it may wake after the player has
// already made the second deal.
Routine TutorialManager::ShowDealsLeftAfterDelay(double delay) {
    co_await WaitSeconds{delay};
    if (auto* deck = scene().Find<Deck>())
        deck->StartSheenOnDeck();
    if (m_animator)
        m_animator->SetBool(art::kShowDealsLeftParam, true);
}

Routine TutorialManager::ShowScoreSheetAfterDelay(double delay) {
    co_await WaitSeconds{delay};
    if (m_animator)
        m_animator->SetBool(art::kShowScoreSheetParam, true);
    // Step 4 has stopped the glow already, but ShowDealsLeftAfterDelay may have started it again
    // since. If the second deal comes 1 second after the first, that routine lights the deck at 2
    // seconds and this one puts it out at 3.5. This relies on kScoreSheetRevealDelay being the
    // longer delay.
    if (auto* deck = scene().Find<Deck>())
        deck->StopSheenOnDeck();
    auto* sheet = scene().Find<ScoreSheet>();
    auto* cursor = scene().Find<CursorManager>();
    if (sheet && cursor)
        cursor->SetUIButtonTarget(sheet->GetBestHand());
}

} // namespace ms
