/*
 * Drives games to their end and checks what the player gets: chips, a place in the top scores,
 * achievements, tarot rewards. The fixture lets the opening deal land before a test begins, and
 * EndWithTotal writes one value on the sheet, ends the game and waits for the payout. Bank, scores
 * and unlocked ids are compared with values taken earlier, so a test measures the change and not
 * the absolute state. Two further tests check the card count behind a tarot challenge and dealing
 * by key.
 */
#include "support/TableFixture.h"

#include "game/dialogue/TutorialManager.h"
#include "game/progress/AchievementManager.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ms {
namespace {

using H = HandScorer::HandTypes;

class GameOver : public test::TableFixture {
protected:
    void SetUp() override { Settle(); }

    // A sheet with one written value, then the game ended as the end-game button ends it.
    void EndWithTotal(int32_t total) {
        // A total of 0 leaves the sheet blank instead of writing a zero.
        if (total > 0)
            Sheet().ScoreHand(H::Varnel, total);
        Advance(0.4);
        // A failed ASSERT leaves just this helper, before the game is ended; the calling test runs
        // on.
        ASSERT_EQ(Sheet().TotalScore(), total);
        Game().EndGame();
        Advance(1.2);
    }
    bool Unlocked(const std::vector<std::string>& ids, const char* id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

TEST_F(GameOver, PayoutFollowsTheTotal) {
    struct Case {
        int32_t total;
        int32_t coins;
        bool thousand;
        bool twoThousand;
    };
    // Three chips are paid for each full 50 points: 149 / 50 is 2, so 6 chips, while 150 gives 9
    // and 49 gives none.
    const Case cases[] = {{0, 0, false, false},   {49, 0, false, false},   {149, 6, false, false},
                          {150, 9, false, false}, {1000, 60, true, false}, {2000, 120, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Game().Reset();
        Settle();
        // Drops ids left from the round before, so the later call reports this round's.
        S().Get<AchievementManager>().TakeUnlocked();
        const int32_t bank = ThePlayer().Bank;
        const size_t scores = ThePlayer().m_topScores.size();
        EndWithTotal(c.total);
        EXPECT_TRUE(Game().IsGameOver());
        EXPECT_EQ(ThePlayer().Bank - bank, c.coins);
        // The list holds at most four scores and a zero total adds none: with four kept, one more
        // game still leaves four.
        EXPECT_EQ(ThePlayer().m_topScores.size(), std::min<size_t>(4, scores + (c.total > 0 ? 1 : 0)));
        auto ids = S().Get<AchievementManager>().TakeUnlocked();
        EXPECT_EQ(Unlocked(ids, "ACHIEVEMENT_THOUSAND"), c.thousand);
        EXPECT_EQ(Unlocked(ids, "ACHIEVEMENT_TWO_THOUSAND"), c.twoThousand);
    }
}

TEST_F(GameOver, EndingByHandNeverCompletesTheHermit) {
    Game().UpdateTarotChallenge(static_cast<int32_t>(CardData::Challenges::TheHermit));
    EndWithTotal(20);
    EXPECT_EQ(Game().m_trackedTarotChallenge, static_cast<int32_t>(CardData::Challenges::TheHermit));
    EXPECT_FALSE(ThePlayer().HasPendingTarotReward);
}

TEST_F(GameOver, RestoringAGameSavedAtGameOverPaysNothingTwice) {
    EndWithTotal(300);
    const int32_t bank = ThePlayer().Bank;
    const auto scores = ThePlayer().m_topScores;
    ASSERT_TRUE(Game().IsGameOver());
    Reload();
    // The row comes back card by card, then the game-over state holds the deal for a second.
    Advance(2.5);
    EXPECT_TRUE(Game().IsGameOver());
    EXPECT_EQ(ThePlayer().Bank, bank);
    EXPECT_EQ(ThePlayer().m_topScores, scores);
    // The next deal still starts a new game.
    EXPECT_TRUE(S().Get<TutorialManager>().CanTapDeal);
    EXPECT_FALSE(TheDeck().IsDealing());
    EXPECT_FALSE(Row().AllSelected());
    Deal();
    Settle();
    EXPECT_FALSE(Game().IsGameOver());
}

TEST_F(GameOver, TheWheelIsMetAfterTheHundredAndFifthCard) {
    Game().UpdateTarotChallenge(static_cast<int32_t>(CardData::Challenges::TheWheel));
    // Sets the counter directly to test the boundary: 104 cards fall short, 105 are enough.
    Game().m_cardsDealtThisGame = 104;
    EXPECT_FALSE(Game().CheckTarotChallengeRequirements());
    Game().m_cardsDealtThisGame = 105;
    EXPECT_TRUE(Game().CheckTarotChallengeRequirements());
}

TEST_F(GameOver, SpaceDeals) {
    const int dealt = Game().GetCardsDealtThisGame();
    runner->KeyTap(Key::Space);
    Settle();
    EXPECT_EQ(Game().GetCardsDealtThisGame(), dealt + 5);
    EXPECT_EQ(Game().GetDealsLeft(), 1);
}

} // namespace
} // namespace ms
