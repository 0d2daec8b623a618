/*
 * Checks what the deal button, the game-over banner and the mouse hover tell the player at each
 * stage of a game. Each test drives the table through the fixture, lets some time run, then reads
 * the state the object reports and, for the button and banner, the text key on its label. Time has
 * to pass between an action and its check, because these objects are read as they stand after the
 * scene has run.
 */
#include "support/TableFixture.h"

#include "engine/Animator.h"
#include "game/ArtNames.h"
#include "game/flow/GameOverBanner.h"
#include "game/input/DealButtonState.h"
#include "game/input/HoverTracker.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "play/TablePointer.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using S = CardData::Suits;
using State = DealButtonState::State;
using Reason = GameOverBanner::Reason;

class TellingThePlayer : public test::TableFixture {
protected:
    void SetUp() override { Settle(); }
    DealButtonState& Button() { return *S().FindAll<DealButtonState>().at(0); }
    // Looked up on each call, so a test that calls Reload() holds no reference from before it;
    // at(0) throws if the scene has no banner.
    GameOverBanner& Banner() { return *S().FindAll<GameOverBanner>().at(0); }
    // What the button shows: its label's key and its face's bools.
    void Expect(State state, const char* key, bool canDeal, bool lastDeal) {
        Advance(0.05);
        EXPECT_EQ(Button().Current(), state);
        EXPECT_EQ(Button().m_label->GetStringID(), key);
        EXPECT_EQ(Button().m_animator->GetBool(art::kCanDealParam), canDeal);
        EXPECT_EQ(Button().m_animator->GetBool(art::kLastDealParam), lastDeal);
    }
    // Every row the cards could take written, so only deals or a rune could go on.
    void WriteEveryRowTheCardsFit() {
        // Five different values with gaps between them and mixed suits, so the hand holds no pair,
        // run or flush and fits few rows.
        SetRow({MakeCard(S::Clubs, 2), MakeCard(S::Diamonds, 4), MakeCard(S::Hearts, 7),
                MakeCard(S::Spades, 9), MakeCard(S::Clubs, 11)});
        // The rows are written straight on the sheet, not by taps, so the hand stays on the table
        // and the deals are not touched.
        for (HandScorer* row : Sheet().GetHandScorers())
            if (row->CanScore())
                Sheet().ScoreHand(row->GetHandType(), 5);
        Advance(0.5);
        Game().UpdateScores.Raise(&Game());
    }
};

TEST_F(TellingThePlayer, TheDealButtonSaysWhatATapWouldDo) {
    Expect(State::Deal, DealButtonState::kDealKey, true, false);
    Deal();
    Settle();
    // One deal used and one left: the label changes while both bools are true. At zero, canDeal
    // and lastDeal both drop.
    Expect(State::LastDeal, DealButtonState::kLastDealKey, true, true);
    Deal();
    Settle();
    ASSERT_EQ(Game().GetDealsLeft(), 0);
    Expect(State::WriteRow, DealButtonState::kWriteRowKey, false, false);
    // A row written, the next hand deals again.
    ScoreRow("Varnel");
    Settle();
    Expect(State::Deal, DealButtonState::kDealKey, true, false);
    EndGameByButton();
    Expect(State::NewGame, DealButtonState::kNewGameKey, true, false);
}

TEST_F(TellingThePlayer, WithNothingToWriteOnlyARuneCouldGoOn) {
    WriteEveryRowTheCardsFit();
    // Set on the field with no UpdateScoreSheet() after it, unlike the banner test below, where
    // that call follows and the game is then over. Here the button must read UseRune, not NewGame.
    Game().m_dealsLeft = 0;
    Expect(State::UseRune, DealButtonState::kUseRuneKey, false, false);
}

TEST_F(TellingThePlayer, TheBannerSaysWhyTheGameEnded) {
    EXPECT_EQ(Banner().GetReason(), Reason::None);
    EndGameByButton();
    Advance(0.1);
    EXPECT_EQ(Banner().GetReason(), Reason::EndedByPlayer);
    EXPECT_EQ(Banner().m_reasonText->GetStringID(), GameOverBanner::kEndedKey);
    // A new game clears it.
    Advance(1.5);
    Deal();
    Settle();
    EXPECT_EQ(Banner().GetReason(), Reason::None);
    EXPECT_EQ(Banner().m_reasonText->GetStringID(), "");

    WriteEveryRowTheCardsFit();
    // The order matters: with the fitting rows written and no deals left, the sheet update finds
    // no move and ends the game.
    Game().SetDealsLeft(0);
    Game().UpdateScoreSheet();
    Advance(0.1);
    ASSERT_TRUE(Game().IsGameOver());
    EXPECT_EQ(Banner().GetReason(), Reason::NoMoves);
    EXPECT_EQ(Banner().m_reasonText->GetStringID(), GameOverBanner::kNoMovesKey);
}

TEST_F(TellingThePlayer, AGameEndedEarlyAndPutBackStillSaysThePlayerEndedIt) {
    EndGameByButton();
    Advance(1.5);
    Reload();
    Advance(2.5);
    ASSERT_TRUE(Game().IsGameOver());
    EXPECT_EQ(Banner().GetReason(), Reason::EndedByPlayer);
}

TEST_F(TellingThePlayer, TheMouseMarksOnlyWhatAPressWouldTake) {
    auto& hover = S().Get<HoverTracker>();
    TablePointer pointer(S());
    const auto card = pointer.CardPoint(2);
    const auto deal = pointer.DealPoint();
    ASSERT_TRUE(card && deal);
    runner->Move(*card);
    Advance(0.05);
    EXPECT_EQ(hover.HoveredName(), Row().GetCard(2)->gameObject().name);
    runner->Move(*deal);
    Advance(0.05);
    EXPECT_EQ(hover.HoveredName(), "Deal Target");
    // The bare cloth takes no press worth marking.
    runner->Move({700.f, 420.f});
    Advance(0.05);
    EXPECT_EQ(hover.HoveredId(), 0u) << hover.HoveredName();
    // Once the game is over the cards take no taps, so none lights up.
    EndGameByButton();
    ReadDialogue(); // the barkeep's word on the game
    // The same point that marked the card earlier, so only the end of the game can account for the
    // different result.
    runner->Move(*card);
    Advance(0.05);
    EXPECT_EQ(hover.HoveredId(), 0u) << hover.HoveredName();
}

} // namespace
} // namespace ms
