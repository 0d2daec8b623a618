/*
 * Checks how cards are changed in play: raised, lowered, joined, split, given another suit,
 * redrawn or replaced by the luck draw. The first tests cover the bare value arithmetic, which
 * needs no table; the others put cards in the row with Place and look at their records afterwards.
 * A split-off half matters to most of these changes, because the row can hold one beside a slot.
 * Splitting returns the half, and the test registers it with SetAdditionalCard before a change to
 * that slot is expected to reach it. The luck draw also needs a score sheet and a boss, which
 * LuckTable adds.
 */
#include "CardTableFixture.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TextMesh.h"
#include "game/boss/BossCard.h"
#include "game/boss/DebugBoss.h"
#include "game/scoring/ScoreSheet.h"
#include "scene/ScoreSheetBuilder.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using S = CardData::Suits;

// Values run from 2 to 14, the Ace being 14, and the ends meet: raising 14 gives 2 and lowering 2
// gives 14.
TEST(CardTransformation, RaiseAndLowerWrapRoundTheRanks) {
    const std::tuple<int, int, int> cases[] = {
        // value, raised, lowered
        {2, 3, 14}, {3, 4, 2}, {10, 11, 9}, {13, 14, 12}, {14, 2, 13},
    };
    for (auto [v, up, down] : cases) {
        EXPECT_EQ(Card::RaisedValue(v), up) << v;
        EXPECT_EQ(Card::LoweredValue(v), down) << v;
    }
}

TEST(CardTransformation, JoinTable) {
    // target + source, an Ace counting as 1.
    const std::tuple<int, int, int> cases[] = {
        {5, 7, 12}, {7, 7, 14}, {12, 2, 14}, {13, 2, 2}, {9, 7, 2}, {13, 13, 12}, {14, 14, 2}, {14, 2, 3},
    };
    // In these rows a sum up to 14 stands, and a larger one loses 14 but never falls below 2. So
    // 13 + 13 = 26 gives 12 and 9 + 7 = 16 gives 2, while 13 + 2 = 15 would leave 1 and gives 2 as
    // well. AceAsOne has to be applied first: two Aces make 1 + 1 = 2, not 28.
    for (auto [target, source, result] : cases)
        EXPECT_EQ(Card::JoinedValue(Card::AceAsOne(target), Card::AceAsOne(source)), result)
            << target << " + " << source;
}

TEST(CardTransformation, SplitTable) {
    // The entry for value v is at v - 2. The two halves add up to v, the card that is split keeps
    // the larger one, and a half of 1 is written as an Ace, 14. So 9 keeps 5 and makes 4, 3 keeps
    // 2 and makes an Ace, and 14 becomes two 7s.
    const int keeps[] = {14, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
    const int made[] = {14, 14, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7};
    for (int v = 2; v <= 14; ++v) {
        const auto split = Card::SplitValue(v);
        EXPECT_EQ(split.keeps, keeps[v - 2]) << v;
        EXPECT_EQ(split.newCard, made[v - 2]) << v;
    }
}

TEST(CardTransformation, RaiseAnAceGivesATwoAndTheSplitOffHalfFollows) {
    test::CardTable t;
    auto cards = t.Place({MakeCard(S::Hearts, 14), MakeCard(S::Clubs, 2)});
    // The half is made with the record passed in, and the card it comes from keeps its own value,
    // so both are Aces here.
    Card* half = cards[0]->SplitCardWithCardData(MakeCard(S::Hearts, 14));
    ASSERT_NE(half, nullptr);
    // The half is registered under slot 0, which is how a later change to the card in that slot
    // finds it.
    t.display->SetAdditionalCard(0, half);

    cards[0]->IncrementCard(false);
    EXPECT_EQ(cards[0]->GetCardData()->Value, 2);
    EXPECT_EQ(half->GetCardData()->Value, 2);
    // The half gets the rune mark on the card and in its record, so the finish also shows when
    // another card takes over the record.
    EXPECT_TRUE(half->IsRuneAffected());
    EXPECT_TRUE(half->GetCardData()->RuneAffected);

    cards[1]->DecrementCard(false);
    EXPECT_EQ(cards[1]->GetCardData()->Value, 14);
    EXPECT_EQ(cards[1]->GetCardData()->Suit, S::Clubs);
    // The card flips again with its sound.
    EXPECT_EQ(cards[1]->m_animator->TriggerCount("Reveal"), 2u);
}

TEST(CardTransformation, JoinTakesTheSourcesSuitAndModifiersAndLeavesTheSourceAlone) {
    test::CardTable t;
    auto cards = t.Place({MakeCard(S::Clubs, 7, 1, 0), MakeCard(S::Hearts, 7, 0, 1),
                          MakeCard(S::Diamonds, 13), MakeCard(S::Spades, 2)});
    // The card the method is called on is the target and the argument is the source. The target
    // becomes 7 + 7 = 14, takes the source's Clubs, and adds the source's modifiers to its own:
    // one deal from the source, one score of its own.
    CardRef result = cards[1]->JoinCard(*cards[0], false);
    EXPECT_EQ(result->Value, 14);
    EXPECT_EQ(result->Suit, S::Clubs);
    EXPECT_EQ(result->DealModifier, 1);
    EXPECT_EQ(result->ScoreModifier, 1);
    EXPECT_EQ(cards[0]->GetCardData()->Value, 7);
    EXPECT_EQ(cards[0]->GetCardData()->DealModifier, 1);

    cards[3]->JoinCard(*cards[2], false);
    // The sum is 2 + 13 = 15, which is above 14 and comes out as 2.
    EXPECT_EQ(cards[3]->GetCardData()->Value, 2);
    EXPECT_EQ(cards[3]->GetCardData()->Suit, S::Diamonds);
}

TEST(CardTransformation, JoinReachesTheSplitOffHalvesOfBothSlots) {
    test::CardTable t;
    auto cards = t.Place({MakeCard(S::Clubs, 3), MakeCard(S::Hearts, 5)});
    // The target's slot holds a half: both become the sum with the source.
    Card* half = cards[1]->SplitCardWithCardData(MakeCard(S::Hearts, 4));
    t.display->SetAdditionalCard(1, half);
    cards[1]->JoinCard(*cards[0], false);
    EXPECT_EQ(cards[1]->GetCardData()->Value, 8);
    // The half is joined with the source and not with its own card: 4 + 3 = 7, while the target
    // gets 5 + 3 = 8.
    EXPECT_EQ(half->GetCardData()->Value, 7);
    EXPECT_EQ(half->GetCardData()->Suit, S::Clubs);
    EXPECT_TRUE(half->IsRuneAffected());

    // The source's slot holds a half: its value (Ace as 1) and modifiers join the target as well.
    test::CardTable u;
    // The second part uses a table of its own because the row reports a single split-off half, and
    // the first table already has one.
    auto more = u.Place({MakeCard(S::Clubs, 3), MakeCard(S::Hearts, 5)});
    Card* sourceHalf = more[0]->SplitCardWithCardData(MakeCard(S::Clubs, 14, 2, 1));
    u.display->SetAdditionalCard(0, sourceHalf);
    more[1]->JoinCard(*more[0], false);
    EXPECT_EQ(more[1]->GetCardData()->Value, 9); // 5 + 1 + 3
    // The modifiers come from the source's half alone, as neither full card has any.
    EXPECT_EQ(more[1]->GetCardData()->DealModifier, 2);
    EXPECT_EQ(more[1]->GetCardData()->ScoreModifier, 1);
}

TEST(CardTransformation, ChangeSuitChangesNothingElse) {
    test::CardTable t;
    auto cards = t.Place({MakeCard(S::Spades, 9), MakeCard(S::Diamonds, 4, 1, 2)});
    cards[1]->ChangeSuit(*cards[0], false);
    const CardData& cd = *cards[1]->GetCardData();
    EXPECT_EQ(cd.Suit, S::Spades);
    EXPECT_EQ(cd.Value, 4);
    EXPECT_EQ(cd.DealModifier, 1);
    EXPECT_EQ(cd.ScoreModifier, 2);
}

TEST(CardTransformation, SplittingATwoGivesTwoAces) {
    test::CardTable t;
    auto cards = t.Place({MakeCard(S::Hearts, 2)});
    Card* made = cards[0]->SplitCard();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(cards[0]->GetCardData()->Value, 14);
    EXPECT_EQ(made->GetCardData()->Value, 14);
    EXPECT_EQ(made->GetCardData()->Suit, S::Hearts);
    // The new card must have a record of its own. With a shared one, any later change to either
    // card would show on both.
    EXPECT_NE(made->GetCardData(), cards[0]->GetCardData());
}

TEST(CardTransformation, SplittingAGoldCardGrantsItsDealsAgain) {
    test::CardTable t;
    auto cards = t.Place({MakeCard(S::Clubs, 9, 1, 0)});
    // Read after Place, so that whatever the gold card granted when it landed is left out and only
    // the split is measured.
    const int32_t dealsBefore = t.gm->GetDealsLeft();
    Card* made = cards[0]->SplitCard();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(t.gm->GetDealsLeft(), dealsBefore + 1);
    EXPECT_EQ(cards[0]->GetCardData()->Value, 5);
    // Of the 9 the card keeps 5 and the new card gets 4. Both carry the deal modifier on, so both
    // show its text.
    EXPECT_EQ(made->GetCardData()->Value, 4);
    EXPECT_EQ(cards[0]->m_dealTextMesh->text, "+1 Deals");
    EXPECT_EQ(made->m_dealTextMesh->text, "+1 Deals");
}

TEST(CardTransformation, TheSplitOffHalfSitsOnItsCardAndCannotBeTapped) {
    test::CardTable t;
    auto cards = t.Place({MakeCard(S::Clubs, 4), MakeCard(S::Clubs, 8)});
    Card* half = cards[1]->SplitCardWithCardData(MakeCard(S::Diamonds, 6));
    ASSERT_NE(half, nullptr);
    GameObject& obj = half->gameObject();
    // The half hangs below the card's model and not below the card object itself, so it moves with
    // the model.
    EXPECT_EQ(obj.Parent(), cards[1]->gameObject().Child(0));
    EXPECT_EQ(obj.localPosition, cards[1]->m_splitOffset);
    // A half turn may be read as 180 or as -180 degrees, hence the absolute value.
    EXPECT_NEAR(std::abs(YawDegrees(obj.localRotation)), 180.f, 1e-3f);
    EXPECT_EQ(half->DisplayIndex, 1);
    EXPECT_TRUE(half->IsRevealed());
    EXPECT_EQ(half->GetCardData()->Value, 6);
    // The colliders that came with the half are gone only after a frame, so the check has to wait
    // for one. A tap must reach the full card and not the half lying on it.
    t.Step();
    EXPECT_EQ(obj.GetComponentInChildren<BoxCollider>(true), nullptr);
    EXPECT_NE(cards[1]->gameObject().GetComponentInChildren<BoxCollider>(true), nullptr);
    // It goes with its card.
    const std::string name = obj.name;
    // This half was not registered with the row, so it goes because it hangs below the discarded
    // card. Its name was copied beforehand, as `obj` may not be used once the object is destroyed.
    t.display->DiscardCard(1);
    t.Step();
    EXPECT_EQ(t.scene->FindObject(name), nullptr);
}

TEST(CardTransformation, RedrawDiffersInValueAndSuitAndLeavesThePileAlone) {
    test::CardTable t;
    t.deck->Reset(true, false);
    // A copy of the list of records. Comparing it later checks the order and the identity of the
    // records, so a redraw that took a card or shuffled the pile would show.
    const auto pile = t.deck->Cards;
    auto cards = t.Place({MakeCard(S::Hearts, 9)});
    // The redraw is random, so it is repeated. The record is copied by value each time, which
    // keeps the old face whatever the redraw does to the record.
    for (int i = 0; i < 20; ++i) {
        const CardData before = *cards[0]->GetCardData();
        CardRef now = cards[0]->RedrawCard();
        EXPECT_NE(now->Value, before.Value);
        EXPECT_NE(now->Suit, before.Suit);
        EXPECT_EQ(now->DealModifier, 0);
    }
    EXPECT_EQ(t.deck->Cards, pile);
    // While a gold prize is being claimed the new card carries one deal.
    t.gm->m_claimingGoldPrize = true;
    EXPECT_EQ(cards[0]->RedrawCard()->DealModifier, 1);
}

TEST(CardTransformation, RedrawRemovesTheSplitOffHalfOfItsSlot) {
    test::CardTable t;
    t.deck->Reset(true, false);
    auto cards = t.Place({MakeCard(S::Hearts, 9)});
    t.display->SetAdditionalCard(0, cards[0]->SplitCardWithCardData(MakeCard(S::Hearts, 4)));
    cards[0]->RedrawCard();
    // A slot of -1 means that the row holds no split-off half.
    EXPECT_EQ(t.display->GetAdditionalCard().first, -1);
}

// The luck draw scores every candidate card on the sheet's rows.
struct LuckTable : test::CardTable {
    // The sheet and the boss are created through `extra`, inside the same scene build as the other
    // objects. The base is complete before the members are initialised, so both can be looked up
    // in the scene by then.
    LuckTable()
        : test::CardTable([](Scene& s) {
              BuildScoreSheet(s, nullptr);
              s.CreateObject("Boss").AddComponent<DebugBoss>();
          }),
          sheet(&scene->Get<ScoreSheet>()), boss(&scene->Get<DebugBoss>()) {}
    ScoreSheet* sheet;
    DebugBoss* boss;
    // Leaves the luck draw no open row to judge a card by.
    void ScoreEveryRow() {
        for (HandScorer* row : sheet->GetHandScorers())
            row->m_hasBeenScored = true;
    }
};

TEST(CardTransformation, TheLuckDrawTakesTheBestCardForTheSheet) {
    LuckTable t;
    ASSERT_FALSE(t.sheet->GetHandScorers().empty());
    auto cards = t.Place({MakeCard(S::Hearts, 10), MakeCard(S::Hearts, 11), MakeCard(S::Clubs, 3),
                          MakeCard(S::Hearts, 12), MakeCard(S::Hearts, 13)});
    // The argument is the slot of the card. The other four are the 10, jack, queen and king of
    // Hearts, so of all candidates the Ace of Hearts does best.
    CardRef drawn = cards[2]->DrawLuckCard(2);
    EXPECT_TRUE(drawn->Suit == S::Hearts && drawn->Value == 14); // the royal flush
    EXPECT_EQ(cards[2]->GetCardData(), drawn);
    // One flip comes from being put in the row, the other from the draw.
    EXPECT_EQ(cards[2]->m_animator->TriggerCount("Reveal"), 2u);
}

TEST(CardTransformation, TheLuckDrawBreaksTiesByTheEarlierSuitThenTheHigherValue) {
    struct Case {
        HandScorer::HandTypes open; // the one row left to write
        std::vector<CardRef> row;   // the card in slot 4 is drawn again
        S suit;
        int value;
    };
    const Case cases[] = {
        {HandScorer::HandTypes::FourOfAKind,
         {MakeCard(S::Spades, 7), MakeCard(S::Hearts, 7), MakeCard(S::Diamonds, 7), MakeCard(S::Clubs, 2),
          MakeCard(S::Hearts, 9)},
         S::Clubs,
         7},
        {HandScorer::HandTypes::Flush,
         {MakeCard(S::Hearts, 3), MakeCard(S::Hearts, 6), MakeCard(S::Hearts, 9), MakeCard(S::Hearts, 11),
          MakeCard(S::Spades, 2)},
         S::Hearts,
         14},
    };
    for (const Case& c : cases) {
        LuckTable t;
        // Every row except the one under test is marked as scored, so that row alone decides which
        // card is best.
        for (HandScorer* row : t.sheet->GetHandScorers())
            row->m_hasBeenScored = row->GetHandType() != c.open;
        auto cards = t.Place(c.row);
        // In the first case any 7 completes the four, and Clubs is the first suit. In the second
        // any heart completes the flush, and the highest value, the Ace, wins.
        CardRef drawn = cards[4]->DrawLuckCard(4);
        EXPECT_EQ(drawn->Suit, c.suit) << HandScorer::HandTypeName(c.open);
        EXPECT_EQ(drawn->Value, c.value) << HandScorer::HandTypeName(c.open);
    }
}

TEST(CardTransformation, WithEveryRowScoredTheLuckDrawSharesTheFirstOtherRecord) {
    LuckTable t;
    auto cards = t.Place({MakeCard(S::Spades, 2), MakeCard(S::Hearts, 5), MakeCard(S::Diamonds, 8)});
    t.ScoreEveryRow();
    CardRef drawn = cards[1]->DrawLuckCard(1);
    // CardRefs compare by identity: the fallback hands out the neighbour's record itself, so the
    // two cards now show one record.
    EXPECT_EQ(drawn, cards[0]->GetCardData());
    EXPECT_EQ(cards[1]->GetCardData(), cards[0]->GetCardData());

    // In the boss's phase one the scored rows count again.
    t.boss->CurrentStatus = DebugBoss::BossStatus::PhaseOne;
    // Three cards already hold slots 0 to 2, so these two land in slots 3 and 4, and the draw is
    // made for slot 4. All rows are still marked as scored, yet the draw no longer falls back to
    // the first record.
    auto more = t.Place({MakeCard(S::Hearts, 10), MakeCard(S::Hearts, 11)});
    EXPECT_NE(more[1]->DrawLuckCard(4), cards[0]->GetCardData());
}

TEST(CardTransformation, InPhaseTwoTheLuckDrawGivesTheBossCardsBestCard) {
    LuckTable t;
    BossCard& bossCard = t.scene->CreateObject("Boss Card").AddComponent<BossCard>();
    // The draw takes its answer from the boss card's current layer, which is set here before the
    // boss enters phase two. For layer 2 that is the queen of Diamonds.
    bossCard.m_currentLayer = 2;
    t.boss->CurrentStatus = DebugBoss::BossStatus::PhaseTwo;
    auto cards = t.Place({MakeCard(S::Spades, 2), MakeCard(S::Hearts, 5)});
    CardRef drawn = cards[1]->DrawLuckCard(1);
    EXPECT_TRUE(drawn->Suit == S::Diamonds && drawn->Value == 12);
}

TEST(CardTransformation, TheLuckDrawDropsTheSplitOffHalfOfItsSlot) {
    LuckTable t;
    auto cards = t.Place({MakeCard(S::Spades, 2), MakeCard(S::Hearts, 5)});
    auto half = MakeCard(S::Hearts, 2);
    t.display->SetAdditionalCard(1, cards[1]->SplitCardWithCardData(half));
    // With all rows scored the draw falls back to the first other record of the row, which is
    // exactly where a half left behind would turn up.
    t.ScoreEveryRow();
    CardRef drawn = cards[1]->DrawLuckCard(1);
    EXPECT_EQ(t.display->GetAdditionalCard().first, -1);
    EXPECT_EQ(drawn, cards[0]->GetCardData()); // not the half, which would have come first
}

} // namespace
} // namespace ms
