/*
 * Plays a tracked Flush challenge through to its gold prize and interrupts it at awkward moments.
 * SetUp tracks the challenge and lays the flush, CompleteChallenge writes the row, and the time a
 * test then waits decides whether the options are still due or already on the table.
 * ExpectACleanNewGame is the shared final check that nothing of the prize leaks into the next
 * game.
 */
#include "support/TableFixture.h"

#include "engine/Animator.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/input/InputManager.h"
#include "game/runes/RuneManager.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ms {
namespace {

using S = CardData::Suits;

// A Flush challenge tracked and a heart flush on the table, ready to be written.
class GoldPrize : public test::TableFixture {
protected:
    void SetUp() override {
        Settle();
        Game().UpdateTrackedChallenge(static_cast<int32_t>(CardData::Challenges::Flush));
        // Five hearts with gaps between the values, so the row is a flush and no straight.
        SetRow({MakeCard(S::Hearts, 2), MakeCard(S::Hearts, 5), MakeCard(S::Hearts, 7),
                MakeCard(S::Hearts, 9), MakeCard(S::Hearts, 11)});
        Advance(0.1);
    }
    // Writes the flush; 1.0 s later the options are dealt.
    void CompleteChallenge() { Tap("row Flush"); }
    // A missing animator counts as not issuing.
    bool IssuingChallenge() { return Game().m_animator && Game().m_animator->GetBool("IssueChallenge"); }
    // Counts what was shown since the previous call, which took the earlier entries.
    int DialogueCount(const std::string& key) {
        const auto shown = S().Get<DialogueManager>().TakeShown();
        return static_cast<int>(std::count(shown.begin(), shown.end(), key));
    }
    // Needs a settled table with no card held: the check ends with a tap on card 2 that must
    // select it.
    void ExpectACleanNewGame() {
        EXPECT_FALSE(Game().IsGameOver());
        EXPECT_FALSE(Game().IsClaimingPrize());
        EXPECT_FALSE(IssuingChallenge());
        EXPECT_TRUE(S().Get<RuneManager>().CanTapRunes);
        EXPECT_TRUE(S().Get<TutorialManager>().CanTapDeal);
        EXPECT_EQ(Game().GetDealsLeft(), 2);
        for (int slot = 0; slot < 5; ++slot) {
            ASSERT_NE(Row().GetCard(slot), nullptr) << slot;
            EXPECT_EQ(Row().GetCard(slot)->GetCardData()->DealModifier, 0) << slot;
        }
        // A plain tap holds a card and is no gold pick.
        Tap("card 2");
        // Long enough for a leftover prize to act on the tap, which would raise CardsUpgraded or
        // clear other slots.
        Advance(1.2);
        EXPECT_TRUE(Selected(2));
        EXPECT_EQ(ThePlayer().CardsUpgraded, 0);
        EXPECT_NE(Row().GetCard(0), nullptr);
    }
};

TEST_F(GoldPrize, ANewGameAfterEndingDuringThePrizeStartsClean) {
    CompleteChallenge();
    Advance(1.5);
    ASSERT_TRUE(Game().IsClaimingPrize());
    EndGameByButton();
    Advance(1.5);
    Deal();
    Settle();
    ExpectACleanNewGame();
}

TEST_F(GoldPrize, ANewGameStartedBeforeTheOptionsAreDealtDropsThePrize) {
    CompleteChallenge();
    // At 0.3 s the options, due at 1.0 s, are still pending when the game is replaced.
    Advance(0.3);
    EndGameByButton();
    Game().Reset();
    Settle();
    ExpectACleanNewGame();
}

TEST_F(GoldPrize, ATapOnTheChallengeCardIsHandledOnce) {
    Game().UpdateTarotChallenge(static_cast<int32_t>(CardData::Challenges::TheLovers));
    Advance(1.6); // laid out
    int cardTaps = 0;
    auto sub =
        S().Get<InputManager>().CardTapped.Subscribe([&](void*, const CardTappedEventArgs&) { ++cardTaps; });
    // Called for its side effect: it discards the lines shown so far, so the count below covers
    // this tap alone.
    DialogueCount("");
    Tap("challenge-card");
    Advance(0.2 + DialogueManager::kOpenCloseSeconds); // the box opens, then the line is up
    EXPECT_EQ(DialogueCount("TAROT_THELOVERS"), 1);
    EXPECT_EQ(cardTaps, 0);

    // During the gold prize the tap leaves the options alone.
    CompleteChallenge();
    Advance(1.5);
    ASSERT_TRUE(Game().IsClaimingPrize());
    Tap("challenge-card");
    Advance(1.2);
    EXPECT_TRUE(Game().IsClaimingPrize());
    EXPECT_EQ(ThePlayer().CardsUpgraded, 0);
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_NE(Row().GetCard(slot), nullptr) << slot;
}

} // namespace
} // namespace ms
