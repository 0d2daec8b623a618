#include "economy/EconomyFixture.h"
#include "engine/Animator.h"
#include "game/cards/Card.h"
#include "game/flow/GameManager.h"
#include "rules/CardNotation.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using C = CardData::Challenges;
using I = ShopItem::ShopItems;

class ChallengeFlow : public test::EconomyTable {
protected:
    // Puts these cards on top of the pile, taken out of wherever they are in it.
    void OnTop(const std::vector<std::string>& cards) {
        auto& pile = TheDeck().Cards;
        std::vector<CardRef> top;
        for (const auto& t : cards) {
            const CardRef want = CardNotation::Parse(t).card;
            auto it = std::find_if(pile.begin(), pile.end(), [&](const CardRef& c) {
                return c && c->Suit == want->Suit && c->Value == want->Value;
            });
            top.push_back(it != pile.end() ? *it : want);
            if (it != pile.end())
                pile.erase(it);
        }
        pile.insert(pile.begin(), top.begin(), top.end());
    }
    std::vector<std::string> RowCards() {
        std::vector<std::string> out;
        for (const CardRef& c : Row().GetCardData(true))
            if (c)
                out.push_back(CardNotation::Format(c));
        return out;
    }
    bool Token(int challenge) {
        return Game().m_challengeChips[static_cast<size_t>(challenge)]->ActiveSelf();
    }
};

TEST_F(ChallengeFlow, FromTheCounterToAGoldCardDealtWithItsBonusInALaterGame) {
    // Bought at the counter: the token of the first base challenge comes out on the table.
    AtShop();
    ThePlayer().Bank = Price(2);
    TapShop(2);
    ReadAllLines();
    EXPECT_EQ(Game().m_trackedChallenge, static_cast<int32_t>(C::SmallStraight));
    EXPECT_TRUE(Token(0));
    EXPECT_EQ(SavedFile()["TrackedChallenge"], 0);
    Advance(4.0);
    Shop().PopulateShopItems();
    EXPECT_EQ(Offered(2), std::nullopt); // one challenge at a time

    AtTable();
    // The next hand brings a small straight; writing it completes the challenge and keeps the row.
    OnTop({"5C", "6D", "7H", "8S", "KC"});
    ScoreRow("Varnel");
    Settle();
    ASSERT_EQ(RowCards(), (std::vector<std::string>{"5C", "6D", "7H", "8S", "KC"}));
    ScoreRow("SmallStraight");
    EXPECT_EQ(Game().m_trackedChallenge, -1);
    EXPECT_FALSE(Token(0));
    EXPECT_EQ(ThePlayer().m_completedChallenges, std::vector<int32_t>{0});
    // A second later the same cards come back as options, each with one more deal.
    Advance(1.5);
    ASSERT_TRUE(Game().IsClaimingPrize());
    EXPECT_EQ(RowCards(), (std::vector<std::string>{"5Cd1", "6Dd1", "7Hd1", "8Sd1", "KCd1"}));
    EXPECT_TRUE(Has(Shown(), "CHALLENGE_COMPLETE_UPGRADE"));
    Achievements();
    TapCard(2);
    EXPECT_FALSE(Game().IsClaimingPrize());
    EXPECT_EQ(ThePlayer().CardsUpgraded, 1);
    EXPECT_TRUE(Has(Achievements(), "ACHIEVEMENT_FIRST_UPGRADE"));
    ASSERT_EQ(ThePlayer().m_goldCards.size(), 1u);
    EXPECT_EQ(CardNotation::Format(ThePlayer().m_goldCards[0]), "7Hd1");
    Settle();
    EXPECT_EQ(RowCards().size(), 5u); // the next hand is dealt
    EXPECT_EQ(SavedFile()["GoldCards"].size(), 1u);

    // The counter offers the next challenge once this game is over.
    Game().EndGame();
    Advance(1.5);
    EXPECT_EQ(Offered(2), I::GoldChallengeTable);

    // Every later deck carries the gold seven; dealt into the row it brings its extra deal.
    Deal();
    Settle();
    auto inRow = [&] {
        const auto row = RowCards();
        return std::find(row.begin(), row.end(), "7Hd1") != row.end();
    };
    if (inRow()) {
        EXPECT_EQ(Game().GetDealsLeft(), Game().m_deals - 1 + 1);
    } else {
        const auto& pile = TheDeck().Cards;
        auto gold = std::find_if(pile.begin(), pile.end(), [](const CardRef& c) {
            return c->Suit == CardData::Suits::Hearts && c->Value == 7;
        });
        ASSERT_NE(gold, pile.end());
        EXPECT_EQ((*gold)->DealModifier, 1);
        OnTop({"7H"});
        const int32_t deals = Game().GetDealsLeft();
        Deal();
        Settle();
        EXPECT_TRUE(inRow());
        EXPECT_EQ(Game().GetDealsLeft(), deals - 1 + 1);
    }
}

// The Lovers is met by a heart flush in the row as it was written: with a split card, the split-off
// card (first in the row) decides, even though the written row goes away with its split card.
TEST_F(ChallengeFlow, TheLoversReadsTheRowAsItWasWritten) {
    struct Case {
        const char* what;
        std::vector<std::string> slots;
        const char* splitOff; // null: no split card
        bool met;
    };
    const Case cases[] = {
        {"a heart flush", {"2H", "5H", "8H", "JH", "KH"}, nullptr, true},
        {"a diamond flush", {"2D", "5D", "8D", "JD", "KD"}, nullptr, false},
        {"four hearts and a heart split off", {"2H", "5H", "8S", "JH", "KH"}, "4H", true},
        {"five hearts and a spade split off", {"2H", "5H", "8H", "JH", "KH"}, "4S", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().Reset();
        Settle();
        Game().UpdateTarotChallenge(static_cast<int32_t>(C::TheLovers));
        ThePlayer().HasPendingTarotReward = false;
        for (int slot = 0; slot < 5; ++slot)
            Row().GetCard(slot)->SetCardData(CardNotation::Parse(c.slots[static_cast<size_t>(slot)]).card);
        if (c.splitOff) {
            Card* half = Row().GetCard(2)->SplitCard();
            ASSERT_NE(half, nullptr);
            half->SetCardData(CardNotation::Parse(c.splitOff).card);
            Row().SetAdditionalCard(2, half);
            Settle();
        }
        Game().UpdateScoreSheet();
        ScoreRow("Flush");
        EXPECT_EQ(ThePlayer().HasPendingTarotReward, c.met);
        EXPECT_EQ(Game().m_trackedTarotChallenge, c.met ? -1 : static_cast<int32_t>(C::TheLovers));
    }
}

} // namespace
} // namespace ms
