#include "scene/TableLayout.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using H = HandScorer::HandTypes;
using S = CardData::Suits;

constexpr int32_t kBase = 684;

struct Endings;

// A game ended at an awkward moment. The sheet carries a base score from full sheets and three of the
// four bonus rows, so the final total holds the written rows, the bonus and the base; the row on the
// table is a heart flush, which the Varnel and Flush rows both take.
class PaysOnce : public test::TableFixture {
protected:
    friend struct Endings;

    void SetUp() override {
        Settle();
        Sheet().m_baseScore = kBase;
        Game().m_cardsDealtThisGame = 200; // a score carried over needs the hands of a full sheet before it
        Sheet().ScoreHand(H::Peasant, 40);
        Sheet().ScoreHand(H::AceHigh, 40);
        Sheet().ScoreHand(H::Royal, 40);
        SetRow({MakeCard(S::Hearts, 2), MakeCard(S::Hearts, 5), MakeCard(S::Hearts, 7),
                MakeCard(S::Hearts, 9), MakeCard(S::Hearts, 11)});
        Advance(0.5);
    }
    // Ends the game by its button and notes how many cards had been dealt.
    void End() {
        EndGameByButton();
        dealtAtEnd = Game().GetCardsDealtThisGame();
    }
    void SaveAndReload() {
        ThePlayer().CanSave = true;
        ThePlayer().SavePlayerData();
        Reload();
    }

    int32_t dealtAtEnd = -1;
};

struct EndingCase {
    const char* name;
    void (*play)(PaysOnce& t);
};

// Friends of the fixture: each plays up to its moment and ends the game there.
struct Endings {
    static void AfterAWrittenRow(PaysOnce& t) {
        t.Tap("row Varnel");
        t.Advance(0.2); // the total is still the bare sum, the next hand not dealt yet
        t.End();
    }
    static void DuringTheNextHandsDeal(PaysOnce& t) {
        t.Tap("row Varnel");
        t.Advance(0.5);
        ASSERT_TRUE(t.TheDeck().IsDealing());
        t.End();
    }
    static void DuringAReshuffle(PaysOnce& t) {
        t.TheDeck().Cards.resize(2); // the next hand runs the pile out after two cards
        t.Tap("row Varnel");
        t.Advance(1.2);
        ASSERT_TRUE(t.TheDeck().IsDealing());
        t.End();
    }
    static void BeforeTheGoldOptions(PaysOnce& t) {
        t.Game().UpdateTrackedChallenge(static_cast<int32_t>(CardData::Challenges::Flush));
        t.Tap("row Flush");
        t.Advance(0.3);
        t.End();
        t.Advance(1.5);
        ASSERT_TRUE(t.Game().IsClaimingPrize());
        t.Tap("card 0"); // the prize is still offered on the finished table
        EXPECT_EQ(t.ThePlayer().CardsUpgraded, 1);
    }
    static void WithTheGoldOptionsOnTheTable(PaysOnce& t) {
        t.Game().UpdateTrackedChallenge(static_cast<int32_t>(CardData::Challenges::Flush));
        t.Tap("row Flush");
        t.Advance(1.5);
        ASSERT_TRUE(t.Game().IsClaimingPrize());
        t.End();
        t.Advance(1.5);
        t.Tap("card 0"); // the prize still stands: the pick makes it gold, and deals nothing more
        EXPECT_EQ(t.ThePlayer().CardsUpgraded, 1);
    }
    static void RightAfterARestore(PaysOnce& t) {
        t.Tap("row Varnel");
        t.Settle();
        t.SaveAndReload();
        // The sheet slides back in; the saved row is still coming back and the total is the bare sum.
        t.Advance(layout::kSheetSlideSeconds + 0.05);
        t.End();
    }
    static void AfterARestoreAtGameOver(PaysOnce& t) {
        t.Tap("row Varnel");
        t.Settle();
        t.End();
        t.Advance(1.5);
        t.SaveAndReload();
        t.Advance(2.5);
        t.dealtAtEnd = t.Game().GetCardsDealtThisGame();
    }
};

const EndingCase kEndings[] = {
    {"AfterAWrittenRow", Endings::AfterAWrittenRow},
    {"DuringTheNextHandsDeal", Endings::DuringTheNextHandsDeal},
    {"DuringAReshuffle", Endings::DuringAReshuffle},
    {"BeforeTheGoldOptions", Endings::BeforeTheGoldOptions},
    {"WithTheGoldOptionsOnTheTable", Endings::WithTheGoldOptionsOnTheTable},
    {"RightAfterARestore", Endings::RightAfterARestore},
    {"AfterARestoreAtGameOver", Endings::AfterARestoreAtGameOver},
};

class PaysOnceWhen : public PaysOnce, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(PaysOnceWhen, TheGameEnds) {
    GetParam().play(*this);
    if (HasFatalFailure())
        return;
    Advance(3.0);
    ASSERT_TRUE(Game().IsGameOver());
    // Nothing is dealt onto the finished table.
    EXPECT_EQ(Game().GetCardsDealtThisGame(), dealtAtEnd);
    EXPECT_FALSE(TheDeck().IsDealing());
    EXPECT_FALSE(Game().IsClaimingPrize());

    // One payout, on the final total: written rows, the bonus and the base.
    const int32_t total = Sheet().TotalScore();
    EXPECT_GT(total, kBase + 120 + ScoreSheet::kBonus);
    EXPECT_EQ(ThePlayer().m_gamesPlayed, 1);
    EXPECT_EQ(ThePlayer().m_topScores, std::vector<int32_t>{total});
    EXPECT_EQ(ThePlayer().Bank, total / 50 * 3);

    // The next deal starts a clean game.
    Deal();
    Settle();
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_EQ(Game().GetDealsLeft(), 2);
    EXPECT_EQ(Sheet().TotalScore(), 0);
    EXPECT_EQ(ThePlayer().m_gamesPlayed, 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, PaysOnceWhen, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ms
