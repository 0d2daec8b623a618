#include "places/CasinoFixture.h"

#include "engine/Animator.h"
#include "game/ArtNames.h"
#include "game/dialogue/DialogueManager.h"
#include "game/flow/HintAdvisor.h"
#include "game/scoring/HandScorer.h"
#include "rules/CardNotation.h"
#include "rules/HandRules.h"
#include "scene/SaloonLayout.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ms {
namespace {

using H = HandScorer::HandTypes;

class CasinoTable : public test::CasinoFixture {
protected:
    // The lines shown since the last look, once the box has had time to open on the first of them.
    std::vector<std::string> Lines() {
        auto& dialogue = S().Get<DialogueManager>();
        for (int i = 0; i < 120 && dialogue.IsBusy() && dialogue.CurrentLine().empty(); ++i)
            runner->Step();
        return dialogue.TakeShown();
    }
    // Writes a value into a row and lets the sheet add it up, as a scored hand would.
    void Write(H type, int32_t value) {
        Sheet().ScoreHand(type, value);
        Advance(0.4);
    }
};

TEST_F(CasinoTable, TheDealButtonSellsASeatForEachGameAndRefusesAShortPurse) {
    const struct {
        int32_t bank;
        bool credit;
        int32_t after;
        bool dealt;
    } cases[] = {
        {49, false, 49, false}, // "come back when your purse is heavier"
        {50, false, 0, true},   {120, false, 70, true},
        {10, true, 10, true}, // the first game is on the house, whatever the purse
        {80, true, 80, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + (c.credit ? " with the free game" : ""));
        EndTheGame();
        ThePlayer().Bank = c.bank;
        ThePlayer().FreeCasinoCredit = c.credit;
        Lines();
        Deal();
        EXPECT_EQ(ThePlayer().Bank, c.after);
        EXPECT_FALSE(ThePlayer().FreeCasinoCredit);
        EXPECT_EQ(Game().IsGameOver(), !c.dealt);
        EXPECT_EQ(Has(Lines(), "CASINO_INSUFFICIENT_FUNDS"), !c.dealt);
        if (!c.dealt)
            continue;
        EXPECT_TRUE(Game().IsPlayingAtCasino());
        Settle();
        // The seat is for the whole game: its deals cost nothing more.
        const int32_t dealsLeft = Game().GetDealsLeft();
        Deal();
        Settle();
        EXPECT_EQ(Game().GetDealsLeft(), dealsLeft - 1);
        EXPECT_EQ(ThePlayer().Bank, c.after);
    }
}

TEST_F(CasinoTable, TheCasinoSheetHasItsOwnSixteenRowsAndTheyWrite) {
    std::vector<H> rows;
    for (HandScorer* row : Sheet().GetHandScorers())
        rows.push_back(row->GetHandType());
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows, Sheet().m_casinoScoreSheet.HandTypes);
    for (H only : {H::AllEvens, H::AllOdds, H::EvenFullHouse, H::OddFullHouse, H::FiveOfAKind, H::SixOfAKind})
        EXPECT_NE(std::find(rows.begin(), rows.end(), only), rows.end()) << HandScorer::HandTypeName(only);
    std::string why;
    EXPECT_FALSE(TapTargets(S()).Find("row Royal", why)) << "the poker table's rows are not on it";
    std::vector<CardRef> cards;
    ASSERT_TRUE(CardNotation::ParseHand("2C 4D 6H 8S 10C", cards, why)) << why;
    SetRow(cards);
    ScoreRow("AllEvens");
    Advance(0.5);
    EXPECT_EQ(Sheet().GetScoredHands().at(H::AllEvens), 50);
}

TEST_F(CasinoTable, TheHintAdvisesFromTheCasinoSheetsOwnRows) {
    Deal();
    Settle();
    std::vector<H> rows;
    for (HandScorer* row : Sheet().GetHandScorers())
        rows.push_back(row->GetHandType());
    // Cards only the casino's rows take, and no deal left: the hint writes its row now.
    std::vector<CardRef> cards;
    std::string why;
    ASSERT_TRUE(CardNotation::ParseHand("2C 4D 6H 8S 10C", cards, why)) << why;
    SetRow(cards);
    while (Game().GetDealsLeft() > 0) {
        Deal();
        Settle();
        SetRow(cards);
    }
    runner->KeyTap(Key::H);
    const auto& advice = S().Get<HintAdvisor>().Shown();
    ASSERT_TRUE(advice);
    ASSERT_TRUE(advice->row);
    EXPECT_TRUE(advice->writeNow);
    EXPECT_NE(std::find(rows.begin(), rows.end(), *advice->row), rows.end()) << "a row of the casino's sheet";
    EXPECT_GT(HandRules::CalculateScore(*advice->row, cards), 0) << HandScorer::HandTypeName(*advice->row);
    // The row it marks is the one on the casino's sheet.
    for (HandScorer* row : Sheet().GetHandScorers())
        EXPECT_EQ(row->m_strikeThroughAnimator->GetBool(art::kHintedParam),
                  row->GetHandType() == *advice->row)
            << HandScorer::HandTypeName(row->GetHandType());
}

TEST_F(CasinoTable, ATapBeforeTheDeckWouldDealTakesNoSeat) {
    Game().EndGame();
    ThePlayer().Bank = 100;
    ThePlayer().FreeCasinoCredit = true;
    // In the second after a game ends the deck takes no deal: neither the chips nor the free game go.
    Advance(0.2);
    Deal();
    EXPECT_EQ(ThePlayer().Bank, 100);
    EXPECT_TRUE(ThePlayer().FreeCasinoCredit);
    EXPECT_TRUE(Game().IsGameOver());
    Advance(1.0);
    Deal();
    EXPECT_EQ(ThePlayer().Bank, 100);
    EXPECT_FALSE(ThePlayer().FreeCasinoCredit);
    EXPECT_FALSE(Game().IsGameOver());
}

TEST_F(CasinoTable, AGameStartedAtTheCasinoPaysCasinoChipsWhereverItEnds) {
    const struct {
        bool startAtCasino, endAtCasino;
        bool chips;
    } cases[] = {
        {true, true, true},
        {true, false, true},  // the seat was bought: carrying the game away does not lose its chips
        {false, true, false}, // a free game from the poker table is not paid four times over
        {false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.startAtCasino ? "started at the casino" : "started at the table") +
                     (c.endAtCasino ? ", ended at the casino" : ", ended at the table"));
        if (!Game().IsAtCasino())
            ToCasino();
        EndTheGame();
        if (!c.startAtCasino)
            ToTable();
        ThePlayer().Bank = 100;
        Deal();
        Settle();
        ASSERT_EQ(Game().IsPlayingAtCasino(), c.startAtCasino);
        if (c.startAtCasino != c.endAtCasino) {
            if (c.endAtCasino)
                ToCasino();
            else
                ToTable();
        }
        const int32_t bank = ThePlayer().Bank;
        Write(H::Varnel, 150); // 9 coins
        Game().EndGame();
        EXPECT_EQ(ThePlayer().Bank, bank + 9 * (c.chips ? BankEmitter::kCasinoChipWorth : 1));
        Advance(3.0);
        const auto coins = Emitter().CoinsOnTable();
        ASSERT_EQ(coins.size(), 9u);
        for (LerpToTarget* coin : coins) {
            EXPECT_EQ(coin->gameObject().Parent()->name, c.chips ? "Casino Chip" : "Wooden Coin");
            // Thrown onto the cloth of the table the game ended at, in view.
            const glm::vec3 at = coin->gameObject().WorldPosition();
            const glm::vec3 table = c.endAtCasino ? saloon::kCasinoCentre : glm::vec3(0.f);
            EXPECT_NEAR(at.x, table.x, 8.9f);
            EXPECT_NEAR(at.z, table.z, 5.f);
        }
        Emitter().CollectCoins();
        Advance(3.5);
    }
}

TEST_F(CasinoTable, AGameSavedAtTheCasinoResumesThereWithItsSeatPaid) {
    EndTheGame();
    ThePlayer().Bank = 100;
    Deal();
    Settle();
    ASSERT_EQ(ThePlayer().Bank, 50);
    Write(H::AllEvens, 0);
    const auto row = Row().GetCardData(false);
    ThePlayer().SavePlayerData();
    runner->Reload();
    Settle();
    Advance(1.5); // the saved row is dealt back card by card
    EXPECT_TRUE(Game().IsAtCasino());
    EXPECT_TRUE(Game().IsPlayingAtCasino());
    EXPECT_EQ(Sheet().GetScoreSheetType(), ScoreSheet::ScoreSheetType::Casino);
    EXPECT_EQ(ThePlayer().Bank, 50);
    // The slot machine is there, in view.
    std::string why;
    EXPECT_TRUE(TapTargets(S()).Find("slot", why)) << why;
    // The game goes on where it was: its next deal is a deal, not a new seat.
    const int32_t dealsLeft = Game().GetDealsLeft();
    ASSERT_GT(dealsLeft, 0);
    Deal();
    Settle();
    EXPECT_EQ(ThePlayer().Bank, 50);
    EXPECT_EQ(Game().GetDealsLeft(), dealsLeft - 1);
    EXPECT_EQ(Row().GetCardData(false).size(), row.size());
}

// The casino's sign at the bar, before and after its invitation is bought.
class CasinoSign : public test::SaloonFixture {
protected:
    void SetUp() override { Settle(); }
    Animator& Look() { return *Game().m_casinoButton->gameObject().GetComponent<Animator>(); }
    bool NoteShown() {
        for (GameObject* child : Game().m_casinoButton->gameObject().Children())
            if (child->name == "Locked Note")
                return child->ActiveSelf();
        return false;
    }
};

TEST_F(CasinoSign, ItOpensWithItsInvitationAndNeverShutsAgain) {
    GoTo(Location::Shop);
    EXPECT_FALSE(Look().GetBool(art::kUnlockedParam));
    EXPECT_TRUE(NoteShown()) << "a locked sign says what it waits for";
    ThePlayer().HasUnlockedCasino = true;
    Game().CheckCasinoStatus();
    Advance(0.1);
    EXPECT_TRUE(Look().GetBool(art::kUnlockedParam));
    EXPECT_FALSE(NoteShown());
    ThePlayer().HasUnlockedCasino = false;
    Game().CheckCasinoStatus();
    EXPECT_TRUE(Look().GetBool(art::kUnlockedParam));
    // A saved invitation opens the sign as the save is read.
    ThePlayer().HasUnlockedCasino = true;
    ThePlayer().SavePlayerData();
    runner->Reload();
    Settle();
    EXPECT_TRUE(Look().GetBool(art::kUnlockedParam));
}

} // namespace
} // namespace ms
