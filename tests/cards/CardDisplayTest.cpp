/*
 * Checks the row of five card slots: packing and reading its records, the extra card split off
 * from a slot, dealing, selecting, discarding, and turning cards to gold. Tests place cards
 * through the table fixture, act on the display and then compare slots, records and scene objects.
 * A split-off card is kept apart from the slots together with the index of the slot it came from,
 * and -1 stands for none. Slots change at once, while the card objects may stay in the scene for a
 * while, so some tests advance time before looking for them.
 */
#include "CardTableFixture.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/cards/CardSheen.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using S = CardData::Suits;

// The five cards all differ, and slot i holds value i + 2, so a record found in the wrong place is
// easy to recognise.
std::vector<CardRef> FiveCards() {
    return {MakeCard(S::Clubs, 2), MakeCard(S::Diamonds, 3), MakeCard(S::Hearts, 4), MakeCard(S::Spades, 5),
            MakeCard(S::Clubs, 6)};
}

TEST(CardDisplay, RowOrderPacksTheOccupiedSlots) {
    test::CardTable t;
    auto cards = t.Place(FiveCards());
    t.display->DiscardCard(1);
    t.display->DiscardCard(3);
    // The result keeps its length of five: with slots 1 and 3 empty, the records of slots 0, 2 and
    // 4 move to the front and nulls fill the end. An index into this list is therefore not a slot
    // number.
    const auto row = t.display->GetCardData(false);
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0], cards[0]->GetCardData());
    EXPECT_EQ(row[1], cards[2]->GetCardData());
    EXPECT_EQ(row[2], cards[4]->GetCardData());
    EXPECT_EQ(row[3], nullptr);
    EXPECT_EQ(row[4], nullptr);
}

TEST(CardDisplay, TheSplitOffCardComesFirstUnlessSkipped) {
    test::CardTable t;
    auto cards = t.Place(FiveCards());
    auto halfRecord = MakeCard(S::Hearts, 2);
    // The split makes a second card from the given record, and the display has to be told which
    // slot it belongs to. From then on an unskipped read has six entries, the half first and each
    // slot's card one place later.
    t.display->SetAdditionalCard(2, cards[2]->SplitCardWithCardData(halfRecord));
    const auto withHalf = t.display->GetCardData(false);
    ASSERT_EQ(withHalf.size(), 6u);
    EXPECT_EQ(withHalf[0], halfRecord);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(withHalf[i + 1], cards[i]->GetCardData());
    const auto slotsOnly = t.display->GetCardData(true);
    ASSERT_EQ(slotsOnly.size(), 5u);
    EXPECT_EQ(slotsOnly[0], cards[0]->GetCardData());
    EXPECT_EQ(t.display->GetAdditionalCard().first, 2);
    EXPECT_EQ(t.display->GetAdditionalCard().second, halfRecord);
    EXPECT_EQ(t.display->GetAdditionalCard(2)->GetCardData(), halfRecord);
    EXPECT_EQ(t.display->GetAdditionalCard(1), nullptr);
    // Since -1 marks the absence of a split-off card, asking for that slot has to give null even
    // while a half lies at slot 2.
    EXPECT_EQ(t.display->GetAdditionalCard(-1), nullptr);
}

TEST(CardDisplay, DiscardingKeepsTheHeldCards) {
    test::CardTable t;
    auto cards = t.Place(FiveCards());
    t.display->SetAdditionalCard(0, cards[0]->SplitCardWithCardData(MakeCard(S::Clubs, 14)));
    // Tapped cards count as selected, and these two are the ones the discard must keep. The half
    // at slot 0 goes along with its unselected card, which returns the marker to -1.
    cards[1]->TapHandler(true, false, false);
    cards[3]->TapHandler(true, false, false);
    t.display->DiscardCards();
    EXPECT_EQ(t.display->GetCards()[0], nullptr);
    EXPECT_EQ(t.display->GetCards()[1], cards[1]);
    EXPECT_EQ(t.display->GetCards()[2], nullptr);
    EXPECT_EQ(t.display->GetCards()[3], cards[3]);
    EXPECT_EQ(t.display->GetCards()[4], nullptr);
    EXPECT_EQ(t.display->m_hasAdditionalCardInSlot, -1);
    const auto held = t.display->GetSelectedCardData();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0], cards[1]->GetCardData());
    // The slots already read null, but the object lookup is made only after a frame has run.
    t.Step();
    EXPECT_EQ(t.scene->FindObject("2 of Clubs"), nullptr);
    // Discarding one slot ignores the selection; an empty slot is left alone.
    t.display->DiscardCard(1);
    t.display->DiscardCard(1);
    EXPECT_EQ(t.display->GetCards()[1], nullptr);
}

TEST(CardDisplay, AFullRowHasNoRoom) {
    test::CardTable t;
    t.Place(FiveCards());
    EXPECT_FALSE(t.display->HasRoom());
    Card& extra = t.MakeCardObject(MakeCard(S::Hearts, 9));
    // With no free slot the call reports -1 and leaves the card's own index at -1, so a caller has
    // to check the result before dealing.
    EXPECT_EQ(t.display->AssignCardData(&extra), -1);
    EXPECT_EQ(extra.DisplayIndex, -1);
}

TEST(CardDisplay, GoldCardsGrantDealsWhenDealtButNotWhenRestored) {
    test::CardTable t;
    const int32_t before = t.gm->GetDealsLeft();
    // The same kind of card is dealt twice, each worth two deals. Only the fresh deal pays, so the
    // total rises by 2 and not 4; otherwise restoring a table would pay the bonus again.
    for (bool restoring : {false, true}) {
        Card& card = t.MakeCardObject(MakeCard(S::Hearts, 9, 2, 0));
        const int32_t slot = t.display->AssignCardData(&card);
        t.display->DealCard(slot, true, true, restoring);
    }
    EXPECT_EQ(t.gm->GetDealsLeft(), before + 2);
}

TEST(CardDisplay, DealingPlacesTheCardOnItsAnchorWithASmallWobble) {
    test::CardTable t;
    for (int i = 0; i < 5; ++i) {
        Card& card = t.MakeCardObject(MakeCard(S::Hearts, 9));
        const int32_t slot = t.display->AssignCardData(&card);
        t.display->DealCard(slot, true, true, false);
        EXPECT_EQ(card.gameObject().Parent(), t.display->m_cardSlotTransforms[static_cast<size_t>(slot)]);
        EXPECT_EQ(card.gameObject().localPosition, glm::vec3(0.f));
        // The wobble is a turn of at most three degrees to either side, with a little room for
        // rounding. The position must be exactly zero because the card is a child of its slot's
        // anchor.
        EXPECT_LE(std::abs(YawDegrees(card.gameObject().localRotation)), 3.f + 1e-3f);
        EXPECT_TRUE(card.IsRevealed());
    }
    // At the casino the cards lie straight.
    test::CardTable casino;
    casino.gm->m_location = GameManager::Location::Casino;
    Card& card = casino.MakeCardObject(MakeCard(S::Hearts, 9));
    casino.display->DealCard(casino.display->AssignCardData(&card), false, true, false);
    EXPECT_NEAR(YawDegrees(card.gameObject().localRotation), 0.f, 1e-4f);
    EXPECT_FALSE(card.IsRevealed());
}

TEST(CardDisplay, UnselectAllAtGameOverLeavesCardsATapCannotSelect) {
    test::CardTable t;
    auto cards = t.Place(FiveCards());
    for (Card* c : cards)
        c->TapHandler(true, false, false);
    // The flag has to be set before the call: the cards are cleared while the game is already
    // over, and a later tap must not select them again.
    t.gm->m_gameOver = true;
    t.display->UnselectAll();
    for (Card* c : cards)
        EXPECT_FALSE(c->IsSelected());
    cards[0]->TapHandler(true, false, false);
    EXPECT_FALSE(cards[0]->IsSelected());
}

TEST(CardDisplay, UnselectAllExceptOneRecord) {
    test::CardTable t;
    auto cards = t.Place(FiveCards());
    for (Card* c : cards)
        c->TapHandler(true, false, false);
    t.display->UnselectAllExceptCardData(MakeCard(S::Hearts, 4)); // an equal record, not the same one
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i]->IsSelected(), i == 2) << i;
}

TEST(CardDisplay, ResetEndsTheHandButLeavesTheCards) {
    test::CardTable t;
    auto cards = t.Place(FiveCards());
    t.display->SetAdditionalCard(4, cards[4]->SplitCardWithCardData(MakeCard(S::Clubs, 3)));
    t.display->Reset();
    EXPECT_EQ(t.display->m_animator->TriggerCount("HandEnd"), 1u);
    EXPECT_EQ(t.display->GetAdditionalCard().first, -1);
    EXPECT_EQ(t.CardsInRow(), 5);
    // Five records instead of six show that the half is gone, while the cards in the slots stay
    // for someone else to clear.
    EXPECT_EQ(t.display->GetCardData(false).size(), 5u);
}

TEST(CardDisplay, GoldifyEmptiesTheRowAtOnceAndTheCardsVanishASecondLater) {
    test::CardTable t;
    // The deck is reset before the cards are turned to gold, because the pile as it stands at that
    // moment is the one checked for the bonus.
    t.deck->Reset(false, false);
    auto cards = t.Place(FiveCards());
    cards[2]->GetCardData()->DealModifier = 1;
    // Selection picks the card that becomes gold. Slot 2 holds the 4 of Hearts, whose raised deal
    // modifier must reach the player's gold list as well as the pile.
    cards[2]->TapHandler(true, false, false);
    t.display->GoldifyCards(0.0);
    EXPECT_EQ(t.CardsInRow(), 0);
    ASSERT_FALSE(t.player->m_goldCards.empty());
    EXPECT_EQ(t.player->GetSpecialCardStats(*cards[2]->GetCardData())->DealModifier, 1);
    // Every copy in the draw pile takes the bonus.
    for (const CardRef& cd : t.deck->Cards)
        if (cd->Suit == S::Hearts && cd->Value == 4)
            EXPECT_EQ(cd->DealModifier, 1);
    // Cards that were not selected play their vanishing animation, while the gold one skips it and
    // stays visible until it is removed.
    EXPECT_EQ(cards[0]->m_animator->TriggerCount("Disappear"), 1u);
    EXPECT_EQ(cards[2]->m_animator->TriggerCount("Disappear"), 0u);
    // The two waits fall on either side of one second: at 0.95 s the gold card is still in the
    // scene, and at 1.05 s it is gone.
    t.Advance(0.95);
    EXPECT_NE(t.scene->FindObject("4 of Hearts"), nullptr);
    t.Advance(0.1);
    EXPECT_EQ(t.scene->FindObject("4 of Hearts"), nullptr);
    EXPECT_EQ(t.scene->FindObject("2 of Clubs"), nullptr);
}

TEST(CardDisplay, SheenOnACardInTheRow) {
    test::CardTable t;
    auto cards = t.Place(FiveCards());
    t.display->StartSheenOnCard(3);
    t.display->StartSheenOnCard(7); // no such slot
    auto* sheen = cards[3]->gameObject().GetComponent<CardSheen>();
    ASSERT_NE(sheen, nullptr);
    EXPECT_EQ(sheen->m_renderer, cards[3]->m_meshRenderer);
    t.display->StopSheenOnCard(3);
    // Stopping does not remove the sheen at once; the component is still there and reports that it
    // is ending.
    EXPECT_TRUE(sheen->IsStopping());
}

} // namespace
} // namespace ms
