/*
 * Checks that the player's balance and the coin objects seen on the table run on separate clocks:
 * an emission changes the balance at once, while the coins are thrown, settle and fly to the bank
 * over simulated seconds. The tests start a payment through the emitter, the bank, a tap or the
 * end of a game, step time with Advance, then compare balance, coin counts, bank text and save
 * file. Expected amounts are mostly offsets from the balance read at the start, so a test must
 * read it before it pays.
 */
#include "economy/EconomyFixture.h"
#include "engine/Animator.h"
#include "engine/RigidBody.h"
#include "engine/TextMesh.h"
#include "game/economy/LerpToTarget.h"
#include "game/economy/LoanHitTarget.h"
#include "game/flow/GameManager.h"
#include "game/input/PlimsyCube.h"
#include "game/scoring/AnimatedNumberText.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using H = HandScorer::HandTypes;

class Coins : public test::EconomyTable {
protected:
    // Shop items are subtracted because they are found as LerpToTarget too. A coin flying to the
    // bank still counts here until it is gone, although CoinsOnTable has already dropped it.
    size_t Thrown() { return S().FindAll<LerpToTarget>().size() - ShopItemsOnCounter(); }
    size_t ShopItemsOnCounter() { return S().FindAll<ShopItem>().size(); }
    std::string BankText() { return TheBank().m_text->GetTextObject()->text; }
    bool BankShown() { return TheBank().IsShown(); }
    void EndWithTotal(int32_t total) {
        Sheet().ScoreHand(H::Varnel, total);
        Advance(0.4);
        Game().EndGame();
    }
};

// The hundred limits the objects, not the money: 250 are paid but 100 thrown. The first coin
// appears between 0.7 and 0.8 s, the second by 0.95 s.
TEST_F(Coins, AnEmissionPaysAtOnceAndThrowsAtMostAHundredOneAfterAnother) {
    const int32_t bank = ThePlayer().Bank;
    Emitter().EmitCoins(250, false);
    EXPECT_EQ(ThePlayer().Bank, bank + 250);
    Advance(0.7);
    EXPECT_EQ(Thrown(), 0u);
    Advance(0.1);
    EXPECT_EQ(Thrown(), 1u);
    Advance(0.15);
    EXPECT_EQ(Thrown(), 2u);
    Advance(16.0);
    EXPECT_EQ(Thrown(), 100u);
    EXPECT_EQ(Emitter().CoinsOnTable().size(), 100u);
    // The display counts up to the balance without showing or hiding itself.
    EXPECT_EQ(BankText(), std::to_string(bank + 250));
    EXPECT_FALSE(BankShown());
}

TEST_F(Coins, CasinoChipsAreWorthFour) {
    const int32_t bank = ThePlayer().Bank;
    Emitter().EmitCoins(3, true);
    EXPECT_EQ(ThePlayer().Bank, bank + 12);
    Advance(2.0);
    EXPECT_EQ(Emitter().CoinsOnTable().size(), 3u);
    for (auto* coin : Emitter().CoinsOnTable())
        EXPECT_EQ(coin->gameObject().Parent()->name, "Casino Chip");
}

// Cancelled coins were already paid, so the balance gains 10 + 4 = 14 while the table gets the two
// thrown earlier plus 4. The 0.7 s without a throw shows that the first run has stopped and the
// second is still in its opening delay.
TEST_F(Coins, ASecondEmissionCancelsTheRestOfTheFirst) {
    const int32_t bank = ThePlayer().Bank;
    Emitter().EmitCoins(10, false);
    Advance(1.0); // two thrown
    const size_t first = Thrown();
    Emitter().EmitCoins(4, false);
    EXPECT_EQ(ThePlayer().Bank, bank + 14);
    Advance(0.7);
    EXPECT_EQ(Thrown(), first);
    Advance(6.0);
    EXPECT_EQ(Thrown(), first + 4);
}

TEST_F(Coins, CollectingStopsTheThrowAndSendsEveryCoinToTheBank) {
    Emitter().EmitCoins(10, false);
    Advance(1.2);
    const size_t thrown = Thrown();
    ASSERT_GT(thrown, 0u);
    Emitter().CollectCoins();
    EXPECT_TRUE(Emitter().CoinsOnTable().empty());
    Advance(1.0);
    // Less is allowed as well as equal, since coins may arrive and vanish within this second.
    EXPECT_LE(Thrown(), thrown); // no further throws
    // Each coin is gone on arrival, or after three seconds of flight at the latest.
    Advance(2.1);
    EXPECT_EQ(Thrown(), 0u);
}

TEST_F(Coins, ThrownCoinsSettleFlatOnTheFeltInsideTheRail) {
    Emitter().EmitCoins(30, false);
    Advance(12.0);
    ASSERT_EQ(Emitter().CoinsOnTable().size(), 30u);
    for (auto* coin : Emitter().CoinsOnTable()) {
        auto* body = coin->gameObject().GetComponent<RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsSleeping());
        // The absolute value accepts a coin lying on either face.
        EXPECT_GT(std::fabs(body->Normal().y), 0.99f);
        const glm::vec3 p = coin->gameObject().WorldPosition();
        EXPECT_GE(p.x - body->radius, body->boundsMin.x - 1e-3f);
        EXPECT_LE(p.x + body->radius, body->boundsMax.x + 1e-3f);
        // The bounds are two-dimensional, so their y is the limit along world z.
        EXPECT_GE(p.z - body->radius, body->boundsMin.y - 1e-3f);
        EXPECT_LE(p.z + body->radius, body->boundsMax.y + 1e-3f);
        EXPECT_LT(p.y, 0.3f); // on the felt, or on a coin on the felt
    }
}

TEST_F(Coins, ATapSendsOneCoinToTheBank) {
    Emitter().EmitCoins(5, false);
    Advance(4.0);
    ASSERT_EQ(Emitter().CoinsOnTable().size(), 5u);
    // Taken before the tap, because the tapped coin leaves the list at once while its object lives
    // on in flight.
    LerpToTarget* first = Emitter().CoinsOnTable().front();
    Tap({"coin"});
    EXPECT_TRUE(first->m_isLerping);
    EXPECT_EQ(Emitter().CoinsOnTable().size(), 4u);
    Advance(3.1);
    EXPECT_EQ(Thrown(), 4u);
}

TEST_F(Coins, GameOverCoinsAreInTheSaveAndTheNextGameCollectsThem) {
    const int32_t bank = ThePlayer().Bank;
    EndWithTotal(150);
    EXPECT_EQ(ThePlayer().Bank, bank + 9);
    EXPECT_EQ(SavedFile()["Bank"], bank + 9);
    Advance(3.0);
    EXPECT_EQ(Emitter().CoinsOnTable().size(), 9u);
    Deal();
    EXPECT_TRUE(Emitter().CoinsOnTable().empty());
    Advance(3.5);
    EXPECT_EQ(Thrown(), 0u);
    runner->Reload();
    Settle();
    // Still 9 more, not 18: collecting the coins moves objects and does not pay a second time.
    EXPECT_EQ(ThePlayer().Bank, bank + 9);
}

TEST_F(Coins, TheFiftiethTapOnTheCubePaysThreeChipsThatASaveKeeps) {
    auto* cube = S().FindAll<PlimsyCube>().front();
    const glm::vec2 p = runner->ScreenPointOf(cube->gameObject());
    const int32_t bank = ThePlayer().Bank;
    for (int i = 0; i < 49; ++i)
        runner->Click(p);
    EXPECT_EQ(ThePlayer().Bank, bank);
    runner->Click(p);
    EXPECT_EQ(ThePlayer().Bank, bank + 3);
    Advance(1.0); // the deal's own save has finished long since; this one is the cube's
    EXPECT_EQ(SavedFile()["Bank"], bank + 3);
    runner->Reload();
    Settle();
    EXPECT_EQ(ThePlayer().Bank, bank + 3);
}

TEST_F(Coins, ASpendShowsTheBankAndCountsDownAMomentLater) {
    ThePlayer().Bank = 80;
    // Balance, old value and text must agree at 80, or the count would start from another number.
    TheBank().m_oldValue = 80;
    TheBank().m_text->SetDirect(80);
    TheBank().AddChips(-50, true, true, true);
    EXPECT_EQ(ThePlayer().Bank, 30);
    EXPECT_TRUE(BankShown());
    EXPECT_EQ(BankText(), "80");
    Advance(0.1);
    EXPECT_EQ(BankText(), "80");
    Advance(0.1);
    EXPECT_NE(BankText(), "80"); // counting down
    Advance(1.0);
    EXPECT_EQ(BankText(), "30");
    EXPECT_TRUE(BankShown());
    // This reaches 1.6 s after the spend. The count began between 0.1 and 0.2 s, so hiding 1.5 s
    // later falls between 1.6 and 1.7 s.
    Advance(0.4);
    EXPECT_TRUE(BankShown());
    Advance(0.1);
    EXPECT_FALSE(BankShown()); // 1.5 s after the count began
}

TEST_F(Coins, ShowingForAWhileLeavesAShownBankAlone) {
    TheBank().Show();
    TheBank().ShowForDuration();
    Advance(2.5);
    EXPECT_TRUE(BankShown());
    // Hidden first, so that the next call opens the bank itself and its two-second limit applies.
    TheBank().Hide();
    TheBank().ShowForDuration();
    EXPECT_TRUE(BankShown());
    Advance(2.1);
    EXPECT_FALSE(BankShown());
}

TEST_F(Coins, TheBarkeepsLoansAreSavedAtOnce) {
    AtShop(); // the tip jar and the strongbox stand on the counter
    const int32_t bank = ThePlayer().Bank;
    Tap({"loan", "Cash"});
    Tap({"loan", "Cash"});
    EXPECT_EQ(ThePlayer().Bank, bank + 2 * LoanHitTarget::kCashLoan);
    EXPECT_EQ(SavedFile()["Bank"], bank + 2 * LoanHitTarget::kCashLoan);
    // The second tap discarded the lines shown before it, so this line belongs to the second loan.
    EXPECT_TRUE(Has(Shown(), "This should keep ya full fer a bit."));
    Tap({"loan", "Runes"});
    EXPECT_EQ(ThePlayer().UnlockedRunes(), (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_EQ(SavedFile()["UnlockedRunes"], nlohmann::json::array({true, true, true, true, true, true}));
}

} // namespace
} // namespace ms
