/*
 * Plays the shop counter at a table: what each slot offers, what a press buys or describes, and
 * what a purchase unlocks and saves. A purchase happens in two steps. The chips go and the slot
 * stops offering the item at the press, but the item itself is granted only when the barkeep's
 * line has been read, so most tests call ReadAllLines before they look at the player. An emptied
 * slot stays so until PopulateShopItems restocks it.
 */
#include "economy/EconomyFixture.h"
#include "engine/Animator.h"
#include "game/flow/GameManager.h"
#include "game/venues/CasinoLocationCard.h"
#include "game/venues/TarotLocationCard.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using I = ShopItem::ShopItems;
using C = CardData::Challenges;

// Sets all six runes, which is what slot 3 waits for before it offers the boss key.
void AllRunes(Player& p) {
    p.SetHasRedrawRune(true);
    p.SetHasIncrementRune(true);
    p.SetHasDecrementRune(true);
    p.SetHasJoinRune(true);
    p.SetHasSplitRune(true);
    p.SetHasSuitRune(true);
}

// Sets the tarot flag along with the casino's, because in play the casino invitation is offered
// only after the tarot is open.
void Casino(Player& p) {
    p.HasUnlockedTarot = true;
    p.HasUnlockedCasino = true;
}

class ShopCounter : public test::EconomyTable {
protected:
    // Sets the bank display's old value along with the chips, so that the two agree and the gift
    // is not left as a difference between them.
    void Give(int32_t chips) {
        ThePlayer().Bank = chips;
        TheBank().m_oldValue = chips;
    }
};

// What each slot offers for the player's progress, as the restock after loading finds it.
TEST_F(ShopCounter, EachSlotOffersWhatTheProgressCallsFor) {
    // An empty optional means that the slot must offer nothing. Slot 0 has no column since it
    // offers the drink in every case.
    struct Case {
        const char* what;
        void (*progress)(Player&);
        std::optional<I> slot1, slot2, slot3;
    };
    // A slot offers the first item of its list that is still to be had. With the pencil, heart and
    // diamond owned, slot 1 moves on to the spade lens; with all six owned it is empty. Slot 2 is
    // empty while a challenge is tracked or once the five base ones are done.
    const Case cases[] = {
        {"a new player", [](Player&) {}, I::CardCounterPencil, I::GoldChallengeTable, I::TarotInvite},
        {"the pencil and two lenses",
         [](Player& p) {
             p.SetHasCardCounter(true);
             p.SetHasSuitLensHeart(true);
             p.SetHasSuitLensDiamond(true);
         },
         I::SpadeLens, I::GoldChallengeTable, I::TarotInvite},
        {"all six of slot 1",
         [](Player& p) {
             p.SetHasCardCounter(true);
             p.SetHasSuitLensHeart(true);
             p.SetHasSuitLensDiamond(true);
             p.SetHasSuitLensSpade(true);
             p.SetHasSuitLensClub(true);
             p.SetHasTopCardLens(true);
         },
         std::nullopt, I::GoldChallengeTable, I::TarotInvite},
        {"a challenge tracked", [](Player& p) { p.TrackedChallenge = C::TwoPairs; }, I::CardCounterPencil,
         std::nullopt, I::TarotInvite},
        {"all five base challenges done",
         [](Player& p) {
             p.m_completedChallenges = {0, 1, 2, 3, 4};
         },
         I::CardCounterPencil, std::nullopt, I::TarotInvite},
        {"the tarot", [](Player& p) { p.HasUnlockedTarot = true; }, I::CardCounterPencil,
         I::GoldChallengeTable, I::BrokenRune},
        {"the tarot and the redraw rune",
         [](Player& p) {
             p.HasUnlockedTarot = true;
             p.SetHasRedrawRune(true);
         },
         I::CardCounterPencil, I::GoldChallengeTable, I::CasinoInvite},
        {"the casino with five runes",
         [](Player& p) {
             // One rune short: the suit rune is missing, so the boss key is held back and slot 3
             // stays empty.
             Casino(p);
             p.SetHasRedrawRune(true);
             p.SetHasIncrementRune(true);
             p.SetHasDecrementRune(true);
             p.SetHasJoinRune(true);
             p.SetHasSplitRune(true);
         },
         I::CardCounterPencil, I::GoldChallengeTable, std::nullopt},
        {"the casino and all six runes",
         [](Player& p) {
             Casino(p);
             AllRunes(p);
         },
         I::CardCounterPencil, I::GoldChallengeTable, I::BossKey},
        {"and the boss key",
         [](Player& p) {
             Casino(p);
             AllRunes(p);
             p.SetHasBossKey(true);
         },
         I::CardCounterPencil, I::GoldChallengeTable, I::BarkeepsFavor},
        {"the barkeep's favour",
         [](Player& p) {
             Casino(p);
             AllRunes(p);
             p.SetHasBossKey(true);
             p.SetHasBarkeepsFavor(true);
         },
         I::CardCounterPencil, I::GoldChallengeTable, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, so the last one's progress must be gone before the next is
        // set. The tracked challenge is cleared by hand as well, or it would keep slot 2 empty.
        ThePlayer().DeleteSave();
        ThePlayer().TrackedChallenge = C::None;
        c.progress(ThePlayer());
        // Goes through a save and a load because it is the load that restocks the counter from the
        // progress just set.
        SaveAndReload();
        EXPECT_EQ(Offered(0), I::Drink);
        EXPECT_EQ(Offered(1), c.slot1);
        EXPECT_EQ(Offered(2), c.slot2);
        EXPECT_EQ(Offered(3), c.slot3);
    }
}

TEST_F(ShopCounter, BuyingWithExactlyThePriceLeavesNothingAndSavesThePurchaseOnceItsLineIsRead) {
    AtShop();
    const int32_t price = Price(1);
    // Exactly the price is the edge of what is allowed: equal is enough. The test for one chip
    // short holds the other side.
    Give(price);
    TapShop(1);
    EXPECT_EQ(ThePlayer().Bank, 0);
    EXPECT_EQ(Offered(1), std::nullopt);
    // Not his until the barkeep has had his say.
    EXPECT_FALSE(ThePlayer().HasCardCounter());
    EXPECT_TRUE(Has(Shown(), "SHOPITEM_PURCHASED_PENCIL"));
    ReadAllLines();
    EXPECT_TRUE(ThePlayer().HasCardCounter());
    EXPECT_TRUE(Has(Achievements(), "ACHIEVEMENT_PENCIL"));
    EXPECT_TRUE(S().Get<DialogueBankManager>().IsBankUnlocked(DialogueBankManager::BankName::EarlyShop));
    // Read from the saved file, not from memory: the chips spent and the item granted must both be
    // there, so a reload cannot give back one without the other.
    const auto saved = SavedFile();
    EXPECT_EQ(saved["Bank"], 0);
    EXPECT_EQ(saved["HasCardCounter"], true);
    // The item flies off the counter and the slot stays empty until the next restock.
    Advance(4.0);
    // Four seconds let the item's flight end, after which the slot holds no object at all. The
    // restock then finds the pencil owned and puts the next item, the heart lens, in its place.
    EXPECT_EQ(Shop().ItemInSlot(1), nullptr);
    Shop().PopulateShopItems();
    EXPECT_EQ(Offered(1), I::HeartLens);
}

TEST_F(ShopCounter, OneChipShortGetsTheBarkeepsLineAndChangesNothing) {
    AtShop();
    const int32_t price = Price(3);
    // The refusal must leave both the chips and the offer as they were; only the barkeep's line
    // shows that the press was noticed.
    Give(price - 1);
    TapShop(3);
    EXPECT_EQ(ThePlayer().Bank, price - 1);
    EXPECT_EQ(Offered(3), I::TarotInvite);
    EXPECT_TRUE(Has(Shown(), "SHOP_ITEM_INSUFFICIENT_FUNDS"));
}

TEST_F(ShopCounter, ABoughtItemCannotBeBoughtAgainWhileItsLineIsRead) {
    AtShop();
    const int32_t price = Price(2);
    // Enough for two, so a second purchase would go through if the slot still allowed it. At a
    // price of 25 the bank goes from 50 to 25 and must stay there.
    Give(price * 2);
    TapShop(2);
    Shown(); // its line is up
    // This press has to land while the line is still up, which is why it is not the ordinary
    // TapShop.
    TapShopNow(2);
    EXPECT_EQ(ThePlayer().Bank, price);
    ReadAllLines();
    EXPECT_EQ(ThePlayer().m_completedChallenges.size(), 0u);
    // Buying the challenge starts tracking the first one; it counts as nothing completed yet.
    EXPECT_EQ(Game().m_trackedChallenge, static_cast<int32_t>(C::SmallStraight));
}

TEST_F(ShopCounter, APressUnderTheBarkeepsBoxCarriesHisTalkOnAndBuysNothing) {
    Give(500);
    Game().GoToLocation(GameManager::Location::Shop);
    Advance(1.1);
    ASSERT_FALSE(Shown().empty()) << "no welcome at the counter";
    ASSERT_TRUE(Dialogue().IsActive());
    // Kept before the press, so that the later check can tell whether the talk moved on to another
    // line.
    const std::string line = Dialogue().CurrentLine();
    TapShopNow(1);
    Advance(0.6);
    EXPECT_EQ(ThePlayer().Bank, 500);
    EXPECT_EQ(Offered(1), I::CardCounterPencil);
    EXPECT_NE(Dialogue().CurrentLine(), line) << "the press did not carry the talk on";
}

TEST_F(ShopCounter, TheDrinkOnceARound) {
    AtShop();
    // The barkeep's welcome at the counter, line after line.
    for (int i = 0; i < 3; ++i) {
        // Each turn gives the next piece of talk time to start and then reads it to the end, so no
        // welcome is left to swallow the press on the drink.
        Advance(0.5);
        ReadAllLines();
    }
    Shown();
    const int32_t price = Price(0);
    // Three prices' worth: at 5 chips the bank goes from 15 to 10, stays at 10 through the refused
    // second tap, and ends at 5 after the restock.
    Give(price * 3);
    TapShop(0);
    EXPECT_EQ(ThePlayer().Bank, price * 2);
    EXPECT_TRUE(Shop().HasDrink());
    EXPECT_TRUE(Has(Achievements(), "ACHIEVEMENT_FIRST_DRINK"));
    // The drink's price is never shown, and the drink and the chips it cost are saved at once.
    EXPECT_EQ(SavedFile()["Bank"], price * 2);
    EXPECT_EQ(SavedFile()["FirstDrinkBought"], true);
    Shown();
    TapShop(0);
    EXPECT_EQ(ThePlayer().Bank, price * 2);
    // The refused tap brings up no line at all, so it differs from being short of chips, which the
    // barkeep remarks on.
    EXPECT_TRUE(Shown().empty());
    // Nor can it be described while the drink stands on the bar.
    PressShop(0, 0.8);
    EXPECT_TRUE(Shown().empty());
    // A restock clears the bar: the next drink can be bought, and it is no longer the first.
    Shop().PopulateShopItems();
    EXPECT_FALSE(Shop().HasDrink());
    TapShop(0);
    EXPECT_EQ(ThePlayer().Bank, price);
    // Achievements gives what was earned since it was last read, so the one from the first drink
    // would show up here only if it were granted again.
    EXPECT_FALSE(Has(Achievements(), "ACHIEVEMENT_FIRST_DRINK"));
}

TEST_F(ShopCounter, ALongPressDescribesAndAShortOneBuys) {
    AtShop();
    Give(Price(1));
    // A hold of 0.8 seconds describes the item and one of 0.5 still buys it, so the limit between
    // the two must stay within that range.
    PressShop(1, 0.8);
    EXPECT_EQ(Shown(), std::vector<std::string>{"SHOP_ITEM_CARDCOUNTERPENCIL"});
    EXPECT_EQ(ThePlayer().Bank, Price(1));
    PressShop(1, 0.5);
    EXPECT_EQ(ThePlayer().Bank, 0);
    EXPECT_EQ(Offered(1), std::nullopt);
}

TEST_F(ShopCounter, TheBrokenRuneGivesTheRedrawRuneAndOpensTheTarotChallengesTogether) {
    // With the tarot open and no redraw rune, slot 3 offers the broken rune; the reload is what
    // restocks it so.
    ThePlayer().HasUnlockedTarot = true;
    SaveAndReload();
    // The venue's sign is built by hand with an animator of its own and handed to the game, so the
    // flags set on it can be read. It is made after the reload so that it belongs to the table the
    // test goes on with.
    auto& sign = S().CreateObject("Tarot Sign").AddComponent<TarotLocationCard>();
    sign.m_animator = &sign.gameObject().AddComponent<Animator>();
    Game().m_tarotLocationCard = &sign;
    AtShop();
    ASSERT_EQ(Offered(3), I::BrokenRune);
    Give(Price(3));
    TapShop(3);
    // Until the line is read neither the rune nor the challenges are there. Both then arrive
    // together, so the player never holds one without the other.
    EXPECT_FALSE(ThePlayer().HasRedrawRune());
    EXPECT_FALSE(ThePlayer().HasUnlockedTarotChallenges);
    ReadAllLines();
    EXPECT_TRUE(ThePlayer().HasRedrawRune());
    EXPECT_TRUE(ThePlayer().HasUnlockedTarotChallenges);
    EXPECT_TRUE(sign.m_animator->GetBool("PendingTarotReward"));
    EXPECT_TRUE(sign.m_animator->GetBool("Unlocked"));
    EXPECT_TRUE(Has(Achievements(), "ACHIEVEMENT_BROKEN_RUNE"));
    EXPECT_EQ(SavedFile()["UnlockedRunes"][0], true);
    Advance(4.0);
    Shop().PopulateShopItems();
    EXPECT_EQ(Offered(3), I::CasinoInvite);
}

TEST_F(ShopCounter, TheInvitationsUnlockTheirVenues) {
    auto& casino = S().CreateObject("Casino Sign").AddComponent<CasinoLocationCard>();
    casino.m_animator = &casino.gameObject().AddComponent<Animator>();
    Game().m_casinoLocationCard = &casino;
    AtShop();
    // Enough for both invitations, so the price plays no part in this test.
    Give(1000);
    TapShop(3);
    ReadAllLines();
    EXPECT_TRUE(ThePlayer().HasUnlockedTarot);
    EXPECT_TRUE(S().Get<DialogueBankManager>().IsBankUnlocked(DialogueBankManager::BankName::TarotUnlocked));
    // The casino invitation needs the redraw rune besides the tarot. Setting it here skips the
    // purchase of the broken rune, which would otherwise come up next.
    ThePlayer().SetHasRedrawRune(true);
    Advance(4.0);
    Shop().PopulateShopItems();
    ASSERT_EQ(Offered(3), I::CasinoInvite);
    TapShop(3);
    ReadAllLines();
    EXPECT_TRUE(ThePlayer().HasUnlockedCasino);
    EXPECT_TRUE(casino.m_animator->GetBool("Unlocked"));
    // Read once and kept, because a second reading would no longer hold what the first one
    // returned.
    const auto ids = Achievements();
    EXPECT_TRUE(Has(ids, "ACHIEVEMENT_TAROT_UNLOCKED"));
    EXPECT_TRUE(Has(ids, "ACHIEVEMENT_CASINO_UNLOCKED"));
}

TEST_F(ShopCounter, EnteringTheShopCollectsTheCoinsAndGivesTheIntroductionOnce) {
    Emitter().EmitCoins(4, false);
    Advance(1.5);
    // Coins must be lying on the table first, or finding none after entering the shop would prove
    // nothing.
    ASSERT_FALSE(Emitter().CoinsOnTable().empty());
    AtShop();
    EXPECT_TRUE(Emitter().CoinsOnTable().empty());
    Advance(2.0);
    EXPECT_TRUE(Has(Shown(), "DIALOGUE_SHOP_LINE_1"));
    // Enters a second time on the same save; the introduction's first line must not come back.
    AtShop();
    Advance(2.0);
    EXPECT_FALSE(Has(Shown(), "DIALOGUE_SHOP_LINE_1"));
}

TEST_F(ShopCounter, LeavingTheCounterLetsGoOfThePickedItem) {
    AtShop();
    // With no chips the press picks the item but cannot buy it, so it is still in the slot to be
    // looked at after leaving.
    Give(0);
    TapShop(1); // too dear: the press still picks it
    ASSERT_EQ(Shop().m_selectedIndex, 1);
    Shop().LeaveShop();
    // An index of -1 stands for nothing picked. The item's own flag must be cleared with it, since
    // the two are kept separately.
    EXPECT_EQ(Shop().m_selectedIndex, -1);
    EXPECT_FALSE(Shop().ItemInSlot(1)->m_isSelected);
}

} // namespace
} // namespace ms
