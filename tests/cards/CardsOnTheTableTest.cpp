/*
 * Looks at dealt cards on the table that TableFixture runs: which of them can be tapped, and
 * whether a split row survives saving and loading. Each test settles the table first, splits the
 * card in slot 2 and registers the half with the row, which then lists six records. The reload
 * test notes the row, the pile and the deals left before saving, and compares them by content
 * afterwards.
 */
#include "support/TableFixture.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/input/CardCollider.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using S = CardData::Suits;

class CardsOnTheTable : public test::TableFixture {
protected:
    // The tests use slot 2 straight away, so the opening deal has to be over before they start.
    void SetUp() override { Settle(); }
};

TEST_F(CardsOnTheTable, DealtCardsCarryTheTapPartsAndTheirSplitOffHalvesDoNot) {
    Card* card = Row().GetCard(2);
    ASSERT_NE(card, nullptr);
    GameObject* model = card->gameObject().Child(0);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->layer, "Tappable");
    ASSERT_NE(model->GetComponent<CardCollider>(), nullptr);
    // The collider sits on the model and leads back to the card, so a hit on the model finds the
    // card to tap.
    EXPECT_EQ(model->GetComponent<CardCollider>()->GetCard(), card);
    EXPECT_NE(model->GetComponent<BoxCollider>(), nullptr);

    Card* half = card->SplitCard();
    ASSERT_NE(half, nullptr);
    Row().SetAdditionalCard(2, half);
    // The half loses its tap parts only once a frame has run.
    runner->Step();
    EXPECT_EQ(half->gameObject().GetComponentInChildren<CardCollider>(true), nullptr);
    EXPECT_EQ(half->gameObject().GetComponentInChildren<BoxCollider>(true), nullptr);
    EXPECT_EQ(Row().GetCardData(false).size(), 6u);
}

TEST_F(CardsOnTheTable, ASplitRowComesBackAfterAReload) {
    // A gold card is used so that a restore that treated it as newly dealt would show up as an
    // extra deal.
    Row().SetCardData(2, MakeCard(S::Hearts, 9, 1, 0));
    Card* half = Row().GetCard(2)->SplitCard();
    ASSERT_NE(half, nullptr);
    Row().SetAdditionalCard(2, half);
    // As the split rune leaves them: a rune's cards may show faces the pile holds too.
    Row().GetCard(2)->AffectByRune();
    half->AffectByRune();
    // These lists keep the old records alive across the reload. Loaded records are new objects, so
    // suit, value and modifier are compared below, not the pointers.
    const auto row = Row().GetCardData(false);
    const auto pile = TheDeck().Cards;
    // Read after the split, which grants a gold card's deals again.
    const int32_t deals = Game().GetDealsLeft();
    ThePlayer().SavePlayerData();

    Reload();
    Settle();
    Advance(1.0); // a restore is not a deal: Settle does not wait for all of it
    const auto back = Row().GetCardData(false);
    ASSERT_EQ(back.size(), 6u);
    for (size_t i = 0; i < back.size(); ++i) {
        ASSERT_NE(back[i], nullptr) << i;
        EXPECT_EQ(back[i]->Suit, row[i]->Suit) << i;
        EXPECT_EQ(back[i]->Value, row[i]->Value) << i;
        EXPECT_EQ(back[i]->DealModifier, row[i]->DealModifier) << i;
    }
    EXPECT_EQ(Row().GetAdditionalCard().first, 2);
    // The restore grants no deals, not even for the gold card.
    EXPECT_EQ(Game().GetDealsLeft(), deals);
    ASSERT_EQ(TheDeck().Cards.size(), pile.size());
    for (size_t i = 0; i < pile.size(); ++i)
        EXPECT_TRUE(TheDeck().Cards[i]->Suit == pile[i]->Suit && TheDeck().Cards[i]->Value == pile[i]->Value);
}

} // namespace
} // namespace ms
