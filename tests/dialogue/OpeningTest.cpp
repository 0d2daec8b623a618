// The opening of every run and the guided first hand, as a player meets them on the real table: a
// newcomer's introduction, the fixed first hand with every wrong move answered, the reveals, the end
// of the guided hand, a returning player's welcome, and the saves written before the opening existed.

#include "engine/Animator.h"
#include "engine/Storage.h"
#include "game/ArtNames.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TapThroughTutorial.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/HintAdvisor.h"
#include "game/flow/InGameText.h"
#include "game/input/DealHitTarget.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/IntroSaveMigration.h"
#include "play/TablePointer.h"
#include "play/TapTargets.h"
#include "rules/CardNotation.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace ms {
namespace {

using Bank = DialogueBankManager::BankName;
using H = HandScorer::HandTypes;
using Ids = std::vector<std::string>;

// What the table shows, for both kinds of visitor.
class OpeningChecks {
protected:
    static std::string RowText(CardDisplay& row) {
        std::string text;
        for (int slot = 0; slot < CardDisplay::kSlotCount; ++slot) {
            Card* c = row.GetCard(slot);
            text += (slot ? " " : "") + (c ? CardNotation::Format(c->GetCardData()) : std::string("--"));
        }
        return text;
    }
    static bool Listed(Scene& scene, const std::string& name) {
        const auto names = TapTargets(scene).LiveNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// ---- A newcomer ---------------------------------------------------------------------------------

class FirstRun : public test::TableFixture, protected OpeningChecks {
protected:
    FirstRun() : TableFixture(7, Visitor::Newcomer) {}

    TutorialManager& Tutorial() { return S().Get<TutorialManager>(); }
    DialogueManager& Dialogue() { return S().Get<DialogueManager>(); }
    Animator& Interface() { return *Tutorial().m_animator; }
    const std::string& Hint() { return S().Get<InGameText>().CurrentKey(); }
    // Hears the introduction out and waits for the guided hand's cards.
    void ThroughTheIntroduction() {
        auto& opening = S().Get<TapThroughTutorial>();
        for (int i = 0; i < 600 && !opening.Ended(); ++i) {
            DismissOpening();
            runner->Step();
        }
        ASSERT_TRUE(opening.Ended());
        for (int i = 0; i < 180 && TheDeck().IsDealing(); ++i)
            runner->Step();
        Advance(0.2);
    }
    // Taps a card of the row (the fixture's TapCard would first hear out the barkeep, and these taps
    // must meet whatever stands on the table).
    void Press(int slot) {
        runner->Click(*TablePointer(S()).CardPoint(slot));
        Advance(0.05);
    }
    // Plays the guided hand up to the step it asks for.
    void PlayTo(int step) {
        ThroughTheIntroduction();
        const int slots[] = {0, 2, 3};
        for (int i = 0; i < std::min(step, 3); ++i)
            Press(slots[i]);
        if (step >= 4) {
            Deal();
            Settle();
        }
        if (step >= 5) {
            Deal();
            Settle();
        }
        ASSERT_EQ(Tutorial().m_tutorialIndex, step);
    }
    std::string Saved(const char* member) {
        const auto text = Storage::ReadFile(platform->GetStorage().PathOf(Player::GetSaveFileName()));
        const auto j = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
        return j.is_object() && j.contains(member) ? j[member].dump() : "<none>";
    }
};

TEST_F(FirstRun, TheIntroductionComesFirstAndTheTableWaitsForIt) {
    for (int i = 0; i < 120 && Dialogue().CurrentLine().empty(); ++i)
        runner->Step();
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_INTRO_LINE_1");
    EXPECT_FALSE(Tutorial().CanTapCard);
    EXPECT_FALSE(Tutorial().CanTapDeal);
    EXPECT_FALSE(Tutorial().IsGuiding()) << "the guided hand starts when the introduction ends";
    // The newcomer gets the help prompt on the first line.
    Advance(3.1);
    EXPECT_TRUE(Dialogue().m_animator->GetBool(art::kShowHelpParam));
    // Nothing on the table yet: no cards, no sheet, no count of deals.
    EXPECT_EQ(RowText(Row()), "-- -- -- -- --");
    EXPECT_FALSE(Listed(S(), "row Varnel"));
    EXPECT_FALSE(S().FindObject("Deals Left")->ActiveSelf());

    ThroughTheIntroduction();
    EXPECT_EQ(Dialogue().TakeShown(),
              (Ids{"DIALOGUE_INTRO_LINE_1", "DIALOGUE_INTRO_LINE_2", "DIALOGUE_INTRO_LINE_3",
                   "DIALOGUE_INTRO_LINE_4", "DIALOGUE_INTRO_LINE_5"}));
    // The guided hand: its fixed cards, the pile that follows them, the first hint, the gates.
    EXPECT_EQ(RowText(Row()), "4D 7H 2S 3C 10D");
    ASSERT_GE(TheDeck().Cards.size(), 4u);
    EXPECT_EQ(CardNotation::Format(TheDeck().Cards[0]), "QH");
    EXPECT_EQ(CardNotation::Format(TheDeck().Cards[1]), "9D");
    EXPECT_EQ(CardNotation::Format(TheDeck().Cards[2]), "8C");
    EXPECT_EQ(CardNotation::Format(TheDeck().Cards[3]), "9C");
    EXPECT_EQ(Hint(), "TUTORIAL_STEP_1");
    EXPECT_TRUE(Tutorial().IsGuiding());
    EXPECT_EQ(Tutorial().m_tutorialIndex, 0);
    EXPECT_EQ(Tutorial().m_dealCount, 1) << "the fixed first deal counts, and moves nothing on";
    EXPECT_TRUE(Tutorial().CanTapCard);
    EXPECT_FALSE(Tutorial().CanTapDeal);
    EXPECT_FALSE(Tutorial().CanTapScore);
    EXPECT_TRUE(Interface().GetBool(art::kIntroIdleParam));
    EXPECT_FALSE(Interface().GetBool(art::kShowScoreSheetParam));
    EXPECT_TRUE(S().Get<DialogueBankManager>().IsBankUnlocked(Bank::EarlyGame));
    EXPECT_FALSE(ThePlayer().HasSeenIntro());
    // The pile's count, which holds the fixed cards twice, stays off the table for the newcomer.
    EXPECT_FALSE(S().FindObject("Cards Left")->ActiveSelf());
    // A deal now is refused.
    Deal();
    Advance(0.5);
    EXPECT_FALSE(TheDeck().IsDealing());
    EXPECT_EQ(Game().GetDealsLeft(), 2);
}

// Each wrong move at each step is answered and leaves the step where it is.
struct WrongMoveCase {
    int step;                 // where the guided hand stands
    std::vector<int> taps;    // slots tapped there
    const char* hint;         // what the table says after the last tap
    int stepAfter;            // where it stands then
    bool cardsOpen, dealOpen; // the gates then
};

void PrintTo(const WrongMoveCase& c, std::ostream* os) {
    *os << "step " << c.step << ", " << testing::PrintToString(c.taps);
}

class WrongMoves : public FirstRun, public testing::WithParamInterface<WrongMoveCase> {};

TEST_P(WrongMoves, AreAnsweredAndMoveNothingOn) {
    const WrongMoveCase& c = GetParam();
    PlayTo(c.step);
    for (int slot : c.taps)
        Press(slot);
    EXPECT_EQ(Hint(), c.hint);
    EXPECT_EQ(Tutorial().m_tutorialIndex, c.stepAfter);
    EXPECT_EQ(Tutorial().CanTapCard, c.cardsOpen);
    EXPECT_EQ(Tutorial().CanTapDeal, c.dealOpen);
}

INSTANTIATE_TEST_SUITE_P(
    TheGuidedHand, WrongMoves,
    testing::Values(
        // The 7 first; the 7 again (let go); then the 4 moves on.
        WrongMoveCase{0, {1}, "TUTORIAL_WRONG_1", 0, true, false},
        WrongMoveCase{0, {1, 1}, "TUTORIAL_WRONG_1", 0, true, false},
        WrongMoveCase{0, {1, 1, 0}, "TUTORIAL_STEP_2", 1, true, false},
        // Holding the 4 and the 7 fails even though the 4 is there: the count must match.
        WrongMoveCase{1, {1}, "TUTORIAL_WRONG_2", 1, true, false},
        WrongMoveCase{1, {0}, "TUTORIAL_WRONG_2", 1, true, false},
        WrongMoveCase{1, {1, 1, 2}, "TUTORIAL_STEP_3", 2, true, false},
        WrongMoveCase{2, {4}, "TUTORIAL_WRONG_3", 2, true, false},
        WrongMoveCase{2, {4, 4, 3}, "TUTORIAL_STEP_4", 3, false, true},
        // The three held, the cards are closed: a tap on the 7 changes nothing.
        WrongMoveCase{3, {1}, "TUTORIAL_STEP_4", 3, false, true}),
    [](const testing::TestParamInfo<WrongMoveCase>& c) { return std::to_string(c.index); });

TEST_F(FirstRun, TheGuidedHandRevealsTheTableAndEndsWithTheFirstWrittenRow) {
    PlayTo(3);
    Dialogue().TakeShown();
    EXPECT_FALSE(Selected(1));
    EXPECT_TRUE(Selected(0) && Selected(2) && Selected(3));
    Deal();
    Settle();
    // The player's first deal: the hint a moment later, the count of deals two seconds on.
    EXPECT_EQ(Tutorial().m_tutorialIndex, 4);
    EXPECT_EQ(Tutorial().m_dealCount, 2);
    EXPECT_EQ(RowText(Row()), "4D QH 2S 3C 9D");
    Advance(TutorialManager::kStepHintDelay);
    EXPECT_EQ(Hint(), "TUTORIAL_STEP_5");
    EXPECT_FALSE(Tutorial().CanTapCard);
    EXPECT_TRUE(Tutorial().CanTapDeal);
    Advance(1.0);
    EXPECT_TRUE(Interface().GetBool(art::kShowDealsLeftParam));
    EXPECT_TRUE(S().FindObject("Deals Left")->ActiveSelf());
    Deal();
    Settle();
    // The second deal: scoring opens, the sheet slides in 2.5 s later with Varnel the only row to take.
    EXPECT_EQ(Tutorial().m_tutorialIndex, 5);
    EXPECT_EQ(RowText(Row()), "4D 8C 2S 3C 9C");
    EXPECT_TRUE(Tutorial().CanTapScore);
    EXPECT_FALSE(Listed(S(), "row Varnel"));
    Advance(TutorialManager::kStepHintDelay);
    EXPECT_EQ(Hint(), "TUTORIAL_STEP_6");
    Advance(1.3);
    EXPECT_TRUE(Interface().GetBool(art::kShowScoreSheetParam));
    Advance(1.0);
    EXPECT_TRUE(Listed(S(), "row Varnel"));
    EXPECT_FALSE(Listed(S(), "row Peasant"));
    EXPECT_FALSE(Listed(S(), "end-game")) << "the guided hand cannot be ended from under itself";
    EXPECT_TRUE(S().FindObject("Cards Left")->ActiveSelf());
    EXPECT_EQ(Saved("HasSeenIntro"), "false") << "the introduction is seen only at its very end";

    ScoreRow("Varnel");
    EXPECT_EQ(Tutorial().m_tutorialIndex, TutorialManager::kFinishedStep);
    EXPECT_EQ(Hint(), "");
    EXPECT_TRUE(Tutorial().CanTapCard && Tutorial().CanTapDeal && Tutorial().CanTapScore);
    EXPECT_TRUE(ThePlayer().HasSeenIntro());
    // The first Varnel has the barkeep's word on it; then the game goes on as any other.
    Settle();
    EXPECT_EQ(Dialogue().TakeShown(), (Ids{"DIALOGUE_VARNELREWARD_LINE_1", "DIALOGUE_VARNELREWARD_LINE_2"}));
    EXPECT_GT(Sheet().CheckIfHandScored(H::Varnel), 0);
    EXPECT_EQ(Game().GetDealsLeft(), 2);
    EXPECT_TRUE(Listed(S(), "end-game"));
    EXPECT_EQ(Saved("HasSeenIntro"), "true");
    // The next run greets the player with a welcome line and no guided hand.
    Reload();
    Settle();
    EXPECT_FALSE(Tutorial().IsGuiding());
    const Ids shown = Dialogue().TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("BARKEEP_WELCOME_", 0), 0u) << shown[0];
}

TEST_F(FirstRun, TheBarkeepGivesNoHintOnTheGuidedHandButDoesOnceItIsWritten) {
    // The guided hand's cards and moves are set: advice from the sheet would contradict them.
    auto noHint = [&](const char* when) {
        runner->KeyTap(Key::H);
        EXPECT_FALSE(S().Get<HintAdvisor>().Shown()) << when;
        EXPECT_FALSE(S().FindAll<DealHitTarget>().at(0)->LongTap())
            << when << ": a long press on the deal button asks nothing";
    };
    ThroughTheIntroduction();
    noHint("dealt");
    for (int slot : {0, 2, 3})
        Press(slot);
    noHint("held");
    Deal();
    Settle();
    noHint("after the first deal");
    Deal();
    Settle();
    noHint("after the second deal");
    Advance(TutorialManager::kStepHintDelay + 3.0);
    ScoreRow("Varnel");
    Settle();
    ASSERT_EQ(Tutorial().m_tutorialIndex, TutorialManager::kFinishedStep);
    // The game goes on from a shuffled pile, where the search's advice holds.
    runner->KeyTap(Key::H);
    EXPECT_TRUE(S().Get<HintAdvisor>().Shown());
}

TEST_F(FirstRun, QuittingBeforeTheEndPlaysTheIntroductionAgain) {
    PlayTo(4);
    runner->Reload();
    for (int i = 0; i < 120 && Dialogue().CurrentLine().empty(); ++i)
        runner->Step();
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_INTRO_LINE_1");
    ThroughTheIntroduction();
    EXPECT_EQ(RowText(Row()), "4D 7H 2S 3C 10D");
    EXPECT_EQ(Tutorial().m_tutorialIndex, 0);
}

// ---- A returning player ---------------------------------------------------------------------------

class Returning : public test::TableFixture, protected OpeningChecks {};

TEST_F(Returning, IsGreetedWithOneWelcomeLineAndThenHasTheTable) {
    auto& dialogue = S().Get<DialogueManager>();
    auto& tutorial = S().Get<TutorialManager>();
    for (int i = 0; i < 120 && dialogue.CurrentLine().empty(); ++i)
        runner->Step();
    const std::string line = dialogue.CurrentLine();
    const auto& welcome = S().Get<TapThroughTutorial>().m_welcomeMessages;
    EXPECT_NE(std::find(welcome.begin(), welcome.end(), line), welcome.end()) << line;
    // Shown as written, the gates closed and nothing dealt while it is up; no prompt, however long.
    EXPECT_FALSE(dialogue.m_text->m_formatterArgs.has_value());
    EXPECT_FALSE(tutorial.CanTapCard);
    EXPECT_FALSE(tutorial.CanTapDeal);
    Advance(4.0);
    EXPECT_FALSE(dialogue.m_animator->GetBool(art::kShowHelpParam));
    EXPECT_EQ(RowText(Row()), "-- -- -- -- --");
    EXPECT_TRUE(S().FindObject("Sign")->ActiveInHierarchy())
        << "the saloon's sign stands over the empty table";

    Tap("dialogue");
    Settle();
    EXPECT_FALSE(S().FindObject("Sign")->ActiveInHierarchy());
    EXPECT_EQ(dialogue.TakeShown(), Ids{line});
    EXPECT_TRUE(tutorial.CanTapCard && tutorial.CanTapDeal && tutorial.CanTapScore);
    EXPECT_FALSE(tutorial.IsGuiding());
    EXPECT_EQ(RowText(Row()).find("--"), std::string::npos) << RowText(Row());
    EXPECT_TRUE(Listed(S(), "row Varnel"));
    EXPECT_TRUE(S().FindObject("Deals Left")->ActiveSelf());
    EXPECT_TRUE(S().FindObject("Cards Left")->ActiveSelf());
    EXPECT_EQ(Game().GetDealsLeft(), 2);
}

// ---- Saves from before the opening existed --------------------------------------------------------

struct MigrationCase {
    const char* name;
    bool seenIntro;
    int32_t gamesPlayed;
    bool wroteARow; // a row written with points (a 0 is a row looked at, not written)
    bool zeroRow;
    std::vector<Bank> banks;
    bool seenAfter;
    std::vector<Bank> banksAfter;
};

void PrintTo(const MigrationCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<int32_t> BankValues(const std::vector<Bank>& banks) {
    std::vector<int32_t> values;
    for (Bank b : banks)
        values.push_back(static_cast<int32_t>(b));
    return values;
}

Player::PlayerData SaveFor(const MigrationCase& c) {
    Player::PlayerData d;
    d.HasSeenIntro = c.seenIntro;
    d.GamesPlayed = c.gamesPlayed;
    if (c.wroteARow)
        d.ScoredHands[H::Varnel] = 31;
    if (c.zeroRow)
        d.ScoredHands[H::Flush] = 0;
    d.UnlockedDialogueBanks = BankValues(c.banks);
    d.TrackedChallenge = -1;
    d.TrackedTarotChallenge = -1;
    d.AdditionalCardIndex = -1;
    return d;
}

class OldSaves : public testing::TestWithParam<MigrationCase> {};

TEST_P(OldSaves, AreReadAsThePlayerTheyWere) {
    const MigrationCase& c = GetParam();
    Player::PlayerData d = SaveFor(c);
    const std::string note = MigrateIntroSave(d);
    EXPECT_EQ(d.HasSeenIntro, c.seenAfter);
    EXPECT_EQ(d.UnlockedDialogueBanks, BankValues(c.banksAfter));
    const bool changed = c.seenAfter != c.seenIntro || c.banksAfter != c.banks;
    EXPECT_EQ(note.empty(), !changed) << note;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OldSaves,
    testing::Values(
        // The old table start's mark on a player who never got anywhere: a newcomer after all.
        MigrationCase{"NothingPlayed", true, 0, false, false, {}, false, {}},
        MigrationCase{"OnlyARowLookedAt", true, 0, false, true, {}, false, {}},
        // Anything played keeps the introduction seen and gets the bank its end would have given.
        MigrationCase{"AGameFinished", true, 1, false, false, {}, true, {Bank::EarlyGame}},
        MigrationCase{"ARowWritten", true, 0, true, false, {}, true, {Bank::EarlyGame}},
        MigrationCase{"ABankUnlocked",
                      true,
                      0,
                      false,
                      false,
                      {Bank::Challenges},
                      true,
                      {Bank::Challenges, Bank::EarlyGame}},
        MigrationCase{"EarlyGameThere",
                      true,
                      3,
                      true,
                      false,
                      {Bank::EarlyGame, Bank::EarlyShop},
                      true,
                      {Bank::EarlyGame, Bank::EarlyShop}},
        // A player still in the introduction is left as they are.
        MigrationCase{"NotSeen", false, 0, false, false, {}, false, {}},
        MigrationCase{
            "NotSeenWithABank", false, 0, false, false, {Bank::EarlyGame}, false, {Bank::EarlyGame}}),
    [](const testing::TestParamInfo<MigrationCase>& c) { return std::string(c.param.name); });

class OldSaveOnTheTable : public test::TableFixture {
protected:
    OldSaveOnTheTable() : TableFixture(7, Visitor::Newcomer) {
        // What the old table start wrote for a player who quit during their first hand.
        Player::PlayerData d;
        d.HasSeenIntro = true;
        d.MusicOn = d.SFXOn = true;
        d.TrackedChallenge = d.TrackedTarotChallenge = -1;
        d.AdditionalCardIndex = -1;
        platform->GetStorage().WriteAtomic(Player::GetSaveFileName(), d.ToJson());
        runner->Reload(); // read it in place of the newcomer's empty folder
    }
};

TEST_F(OldSaveOnTheTable, APlayerWhoNeverPlayedGetsTheIntroduction) {
    auto& dialogue = S().Get<DialogueManager>();
    for (int i = 0; i < 120 && dialogue.CurrentLine().empty(); ++i)
        runner->Step();
    EXPECT_EQ(dialogue.CurrentLine(), "DIALOGUE_INTRO_LINE_1");
    EXPECT_FALSE(ThePlayer().HasSeenIntro());
    EXPECT_TRUE(platform->GetLog().Contains("the introduction is given now"));
}

} // namespace
} // namespace ms
