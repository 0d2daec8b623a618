/*
 * Plays the runes on a whole running table and checks what they do to the row, the sheet, the
 * charges and the end of the game. A test fills a SavedTable; Load writes it as the player's save,
 * reloads the game from it and starts counting the used and exhausted events. TapRune then arms a
 * rune, TapCard picks its cards, and Advance lets delays and animations run before the result is
 * read through RowText, Hint or the managers. Load has to come before the steps it prepares, since
 * it replaces the table. Ownership and charges are flag arrays indexed by Rune::Modifiers.
 */
#include "support/TableFixture.h"

#include "engine/Animator.h"
#include "game/ArtNames.h"
#include "game/boss/DebugBoss.h"
#include "game/dialogue/DialogueManager.h"
#include "game/flow/ChallengeCard.h"
#include "game/flow/InGameText.h"
#include "game/input/CardCollider.h"
#include "game/input/CursorManager.h"
#include "game/input/DealHitTarget.h"
#include "game/input/InputManager.h"
#include "game/runes/Rune.h"
#include "game/runes/RuneManager.h"
#include "play/TapTargets.h"
#include "rules/CardNotation.h"
#include "scene/RuneValues.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ms {
namespace {

using M = Rune::Modifiers;
using H = HandScorer::HandTypes;
using Flags = std::array<bool, Rune::kModifierCount>;

// Has to list one true for each modifier: an entry left out would be false without any error from
// the compiler.
constexpr Flags kAll{true, true, true, true, true, true};
constexpr Flags kNone{};

Flags Only(M m) {
    Flags f{};
    f[static_cast<size_t>(m)] = true;
    return f;
}

std::vector<CardRef> Cards(const std::string& line) {
    std::vector<CardRef> cards;
    std::string error;
    EXPECT_TRUE(CardNotation::ParseHand(line, cards, error)) << error;
    return cards;
}

// What the save a test starts from holds.
struct SavedTable {
    std::string row; // empty: no table saved, so the game starts a new one
    // The first card listed is dealt first, which is why the place freed by a join below is filled
    // with KH.
    std::string pile = "KH QH JH 10H 9H 8H 7H 6H";
    int32_t dealsLeft = 2;
    Flags owned = kAll;
    // Kept apart from ownership: a charge set for a rune the player does not own does not count as
    // available.
    Flags charges = kAll;
    std::vector<H> written;
    bool beatBoss = false;
};

// The whole table with runes owned, set up the way the game meets them: from the player's save.
class Runes : public test::TableFixture {
protected:
    void SetUp() override { Settle(); }

    // Brings the game to the state of t through the save file, then waits until the row lies on
    // the table. An assertion that fails in here leaves only this function, not the test that
    // called it, so the test runs on with whatever state there is.
    void Load(const SavedTable& t) {
        Player::PlayerData d;
        d.HasSeenIntro = true;
        d.DisplayedCards = Cards(t.row);
        d.DeckCards = Cards(t.pile);
        d.DealCount = t.dealsLeft;
        d.UnlockedRunes = t.owned;
        d.RuneCharges = t.charges;
        d.HasBeatBoss = t.beatBoss;
        d.TrackedChallenge = -1;
        d.TrackedTarotChallenge = -1;
        // -1 means that no split-off card lies beside the row.
        d.AdditionalCardIndex = -1;
        // The entry itself marks the hand as written. The tests here do not depend on the score of
        // 10.
        for (H h : t.written)
            d.ScoredHands[h] = 10;
        ASSERT_TRUE(platform->GetStorage().WriteAtomic(Player::GetSaveFileName(), d.ToJson()));
        runner->Reload();
        if (t.row.empty()) {
            Settle();
        } else {
            // The saved row is dealt back card by card.
            bool restored = false;
            auto sub =
                TheDeck().CardsRestored.Subscribe([&](void*, const EmptyEventArgs&) { restored = true; });
            // The limit of 600 steps turns a row that is never restored into a failure instead of
            // an endless loop.
            for (int i = 0; i < 600 && !restored; ++i)
                runner->Step();
            ASSERT_TRUE(restored);
            Advance(0.5);
        }
        // The counters start again at zero because a test may load several tables in turn. The
        // subscriptions are made after the reload, so they belong to the manager now in use and do
        // not count anything from the loading.
        used = exhausted = 0;
        m_usedSub = Manager().UsedRune.Subscribe([this](void*, const EmptyEventArgs&) { ++used; });
        m_exhaustedSub =
            Manager().RunesExhausted.Subscribe([this](void*, const EmptyEventArgs&) { ++exhausted; });
        // Drops the lines shown while loading, so that a later call of Shown is not answered by
        // one of them.
        S().Get<DialogueManager>().TakeShown();
    }

    RuneManager& Manager() { return S().Get<RuneManager>(); }
    Rune& R(M m) { return *Manager().GetRune(m); }
    // Looks the rune up by its script name and clicks the point found, so the tap takes the same
    // way as a player's press. A rune that is not in view fails here with the reason in why.
    void TapRune(M m) {
        std::string why;
        auto p = TapTargets(S()).Find(std::string("rune ") + Rune::ModifierName(m), why);
        ASSERT_TRUE(p.has_value()) << why;
        runner->Click(p->point);
    }
    // The runes a script can name now.
    std::vector<std::string> RuneNames() {
        std::vector<std::string> names;
        const TapTargets targets(S()); // All() refers into it: it must outlive the loop
        for (const TapTarget& t : targets.All())
            if (t.name.rfind("rune ", 0) == 0)
                names.push_back(t.name);
        return names;
    }
    // Writes the row as card notation with "--" for an empty slot. A split-off card follows as
    // "+card@slot", so "+5H@2" is a 5H beside the card in slot 2.
    std::string RowText() {
        std::string text;
        for (int slot = 0; slot < CardDisplay::kSlotCount; ++slot) {
            Card* c = Row().GetCard(slot);
            text += (slot ? " " : "") + (c ? CardNotation::Format(c->GetCardData()) : std::string("--"));
        }
        if (auto [slot, data] = Row().GetAdditionalCard(); data)
            text += " +" + CardNotation::Format(data) + "@" + std::to_string(slot);
        return text;
    }
    bool AnySelected() {
        for (int slot = 0; slot < CardDisplay::kSlotCount; ++slot)
            if (Selected(slot))
                return true;
        return false;
    }
    // Asks the sheet's own row whether it can be written now, which depends on the cards as well
    // as on what is written already. A hand without a row on the sheet gives false.
    bool Available(H h) {
        for (HandScorer* r : Sheet().GetHandScorers())
            if (r && r->m_handType == h)
                return r->CanScore();
        return false;
    }
    std::string Hint() { return S().Get<InGameText>().CurrentKey(); }
    bool Shown(const std::string& key) {
        auto keys = S().Get<DialogueManager>().TakeShown();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    // The slot must hold a card, because the pointer is followed without a test.
    ITappable* TappableOfCard(int slot) { return FindTappable(&Row().GetCard(slot)->gameObject()); }
    ITappable* TappableOfRune(M m) { return &R(m); }

    int used = 0;
    int exhausted = 0;

private:
    Subscription m_usedSub, m_exhaustedSub;
};

TEST_F(Runes, EachKindChangesTheRowAndSpendsItsCharge) {
    struct Case {
        M rune;
        const char* row;
        std::vector<int> taps;
        const char* after;
    };
    // The taps are made in the order given, which matters for the runes that take two cards. The
    // Ace counts as 1 for raising and lowering: AS becomes 2S and 2H becomes AH. Split halves 10H
    // into 5H and 5H. The AC that the redraw brings is not in the saved pile, which holds only
    // Hearts from 6 to King.
    const Case cases[] = {
        // Four Aces beat every other row; the Ace of Clubs is the first candidate that makes them.
        {M::RedrawFromDeck, "AS AH AD 7C 2S", {4}, "AS AH AD 7C AC"},
        {M::IncrementValue, "AS 8D 5C 4S 9C", {0}, "2S 8D 5C 4S 9C"},
        {M::DecrementValue, "2H 8D 5C 4S 9C", {0}, "AH 8D 5C 4S 9C"},
        // The first card (7C) is joined into the second (7H): Clubs, 7 + 7 = Ace; its place is dealt again.
        {M::Join, "9D 7C 5C 7H 2S", {1, 3}, "9D KH 5C AC 2S"},
        {M::Split, "9D 8D 10H 4S 2C", {2}, "9D 8D 5H 4S 2C +5H@2"},
        // The second card takes the first card's suit; the first stays as it was.
        {M::ChangeSuit, "AH 8D KS 4S 9C", {0, 2}, "AH 8D KH 4S 9C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Rune::ModifierName(c.rune));
        Load({.row = c.row, .owned = Only(c.rune)});
        ASSERT_EQ(RowText(), c.row);
        TapRune(c.rune);
        EXPECT_TRUE(R(c.rune).IsArmed());
        for (int slot : c.taps)
            TapCard(slot);
        Advance(1.5); // Join's replacement card lands 0.75 s after the join
        EXPECT_EQ(RowText(), c.after);
        EXPECT_FALSE(R(c.rune).HasCharge());
        EXPECT_FALSE(R(c.rune).IsArmed());
        EXPECT_EQ(used, 1);
        EXPECT_EQ(exhausted, 1) << "it was the only owned rune";
        EXPECT_FALSE(AnySelected());
        // The card tapped last is the one that carries the result: the joined card in slot 3, or
        // the one with the new suit in slot 2.
        EXPECT_TRUE(Row().GetCard(c.taps.back())->IsRuneAffected());
        EXPECT_EQ(Hint(), "");
        EXPECT_TRUE(Manager().CanTapCard);
    }
}

TEST_F(Runes, TheSheetIsScoredAgainTheMomentARuneChangesACard) {
    Load({.row = "9D 8D 5C 4S 9C"});
    // The row has a pair of nines. Raising 9D to 10D breaks it, so Peasant must stop being
    // available with no deal or other step in between.
    ASSERT_TRUE(Available(H::Peasant));
    TapRune(M::IncrementValue);
    EXPECT_EQ(Hint(), "RUNE_HINT_RAISE");
    EXPECT_FALSE(Manager().CanTapCard);
    TapCard(0);
    EXPECT_EQ(RowText(), "10D 8D 5C 4S 9C");
    EXPECT_FALSE(Available(H::Peasant));
    // Selection comes back a quarter second after the rune is spent; the spent charge is saved then.
    EXPECT_FALSE(Manager().CanTapCard);
    Advance(0.3);
    EXPECT_TRUE(Manager().CanTapCard);
    Player::PlayerData saved = ThePlayer().CollectPlayerData();
    // Only the flag at index 1, IncrementValue, is off. The saved array is in the order of the
    // modifiers.
    EXPECT_EQ(saved.RuneCharges, (Flags{true, false, true, true, true, true}));
    EXPECT_EQ(exhausted, 0) << "five runes still hold a charge";
}

TEST_F(Runes, JoinForgetsItsFirstCardWhenThatCardIsTappedAgain) {
    Load({.row = "9D 7C 5C 7H 2S"});
    TapRune(M::Join);
    EXPECT_EQ(Hint(), "RUNE_HINT_JOIN_FIRST");
    TapCard(1);
    EXPECT_TRUE(Selected(1));
    EXPECT_EQ(Hint(), "RUNE_HINT_JOIN_SECOND");
    EXPECT_FALSE(Manager().CanTapCard);
    TapCard(1);
    EXPECT_FALSE(Selected(1));
    // Ordinary card taps are closed once Join holds a first card and open again when it forgets
    // that card. The rune itself stays armed, as the next hint shows.
    EXPECT_TRUE(Manager().CanTapCard);
    EXPECT_EQ(Hint(), "RUNE_HINT_JOIN_FIRST");
    // Now 5C is the first card and 9D absorbs it: Clubs, 9 + 5 = 14, an Ace.
    TapCard(2);
    TapCard(0);
    Advance(1.5);
    // 9D keeps its slot and becomes AC, while the slot that 5C left gets KH from the pile. 7C,
    // chosen first and then dropped, is unchanged, and the whole exchange counts as one use.
    EXPECT_EQ(RowText(), "AC 7C KH 7H 2S");
    EXPECT_EQ(used, 1);
}

TEST_F(Runes, ADealWhileArmedDisarmsAndKeepsTheCharge) {
    Load({.row = "9D 8D 5C 4S 9C"});
    TapRune(M::Split);
    ASSERT_TRUE(R(M::Split).IsArmed());
    Deal();
    Settle();
    EXPECT_FALSE(R(M::Split).IsArmed());
    EXPECT_TRUE(R(M::Split).HasCharge());
    EXPECT_EQ(used, 0);
    EXPECT_EQ(Hint(), "");
    EXPECT_TRUE(Manager().CanTapCard);
    // Slot -1 shows that Split left no second card behind when the deal interrupted it.
    EXPECT_EQ(Row().GetAdditionalCard().first, -1);
}

TEST_F(Runes, AnUnchargedArmedRuneDisarmsAtTheNextCardTap) {
    Flags charges = kAll;
    charges[static_cast<size_t>(M::IncrementValue)] = false;
    Load({.row = "9D 8D 5C 4S 9C", .charges = charges});
    TapRune(M::IncrementValue);
    // A spent rune can still be armed; the hint then says that it is spent, and the charge is
    // tested only when a card is tapped.
    EXPECT_TRUE(R(M::IncrementValue).IsArmed());
    EXPECT_EQ(Hint(), "RUNE_HINT_SPENT");
    TapCard(0);
    EXPECT_FALSE(R(M::IncrementValue).IsArmed());
    EXPECT_EQ(RowText(), "9D 8D 5C 4S 9C");
    // The tap that disarms the rune is used up by it and does not select the card as well.
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(used, 0);
    EXPECT_EQ(Hint(), "");
}

TEST_F(Runes, ChargesComeBackWithARestartAndRefillWithANewGame) {
    Load({.row = "AS AH AD 7C 2S"});
    TapRune(M::RedrawFromDeck);
    TapCard(4);
    Advance(0.5);
    // RedrawFromDeck has index 0, so only the first flag is off.
    const Flags afterRedraw{false, true, true, true, true, true};
    EXPECT_EQ(Manager().GetRuneCharges(), afterRedraw);

    runner->Reload(); // the saved table comes back with its charges
    Advance(2.5);
    // AC is back in slot 4, so the save holds the row as the rune left it. Without that, a restart
    // would give the old card back.
    EXPECT_EQ(RowText(), "AS AH AD 7C AC");
    EXPECT_EQ(Manager().GetRuneCharges(), afterRedraw);

    Game().EndGame();
    Advance(1.5);
    EXPECT_EQ(Manager().GetRuneCharges(), kNone) << "a finished game holds no charges";
    // After a finished game the deal button starts the next one, and that is what refills the
    // charges.
    Deal(); // a new game
    Settle();
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_EQ(Manager().GetRuneCharges(), kAll);
}

TEST_F(Runes, OnlyOwnedRunesShowAndCountTheirCharge) {
    Load({.owned = Only(M::Join), .charges = kNone}); // no table saved: a new game starts
    // The saved charges are all off, yet Join has one, because a new game charges the runes.
    // GetRuneCharges reports only the runes that are both owned and charged, so the charged but
    // unowned Split is left out.
    EXPECT_EQ(Manager().GetRuneCharges(), Only(M::Join));
    EXPECT_TRUE(R(M::Split).HasCharge()) << "charged with the new game, but not the player's";
    EXPECT_TRUE(Manager().HasAvailableRunes());
    for (int32_t i = 0; i < Rune::kModifierCount; ++i)
        EXPECT_EQ(R(static_cast<M>(i)).gameObject().ActiveInHierarchy(), static_cast<M>(i) == M::Join) << i;
    EXPECT_EQ(RuneNames(), std::vector<std::string>{"rune Join"});
    std::string why;
    EXPECT_FALSE(TapTargets(S()).Find("rune Split", why).has_value());
    EXPECT_NE(why.find("no rune Split in view now"), std::string::npos) << why;
    // A press where the hidden rune would lie arms nothing.
    runner->Click(runner->ScreenPointOf(R(M::Split).gameObject()));
    // The click goes to the hidden rune's screen position directly, since TapRune would already
    // fail at finding the target.
    EXPECT_EQ(Manager().ActiveRune, nullptr);
    // Buying a rune shows it at once.
    ThePlayer().SetHasSplitRune(true);
    EXPECT_TRUE(R(M::Split).gameObject().ActiveInHierarchy());
}

TEST_F(Runes, ArmingRules) {
    Load({.row = "9D 8D 5C 4S 9C"});
    TapCard(0);
    ASSERT_TRUE(Selected(0));
    // Arming deselects the row; arming another rune disarms the first.
    TapRune(M::IncrementValue);
    // The selection is cleared so that a card chosen for the next deal is not taken for one chosen
    // for the rune.
    EXPECT_FALSE(Selected(0));
    TapRune(M::ChangeSuit);
    EXPECT_FALSE(R(M::IncrementValue).IsArmed());
    EXPECT_TRUE(R(M::ChangeSuit).IsArmed());
    EXPECT_EQ(Manager().ActiveRune, &R(M::ChangeSuit));
    EXPECT_EQ(Hint(), "RUNE_HINT_SUIT_FIRST");
    // Tapping the armed rune again disarms it.
    TapRune(M::ChangeSuit);
    EXPECT_EQ(Manager().ActiveRune, nullptr);
    EXPECT_EQ(Hint(), "");
    // While the runes are closed (the gold prize) a tap is refused.
    Manager().CanTapRunes = false;
    EXPECT_FALSE(R(M::Join).Tap());
    EXPECT_FALSE(R(M::Join).IsArmed());
    EXPECT_FALSE(R(M::Join).CanFocus());
    Manager().CanTapRunes = true;
    // A card that is not in the row, such as the tracked challenge card, spends nothing.
    TapRune(M::IncrementValue);
    Card* challenge = Game().m_trackedChallengeCard->m_card;
    // The event is raised by hand, because the point is how the armed rune treats a card from
    // outside the row: it has to compare the card with the row before it spends its charge.
    S().Get<InputManager>().FireCardTapped(challenge->GetCardData(), true, challenge);
    EXPECT_TRUE(R(M::IncrementValue).IsArmed());
    EXPECT_TRUE(R(M::IncrementValue).HasCharge());
    // After game over nothing arms.
    Game().EndGame();
    Advance(1.5);
    EXPECT_FALSE(R(M::IncrementValue).IsArmed());
    TapRune(M::DecrementValue);
    EXPECT_FALSE(R(M::DecrementValue).IsArmed());
    // A rune that refuses taps also refuses the focus, so the cursor does not stop on something
    // that cannot be used.
    EXPECT_FALSE(R(M::DecrementValue).CanFocus());
}

TEST_F(Runes, NoDealsAndNothingToWriteEndsTheGameOnlyWithoutAUsableRune) {
    // 2C 7D 9H JS 8C fits only Varnel, which is written.
    struct Case {
        const char* what;
        Flags owned;
        Flags charges;
        bool over;
    };
    // A rune keeps the game open only if it is both owned and charged. The first case has every
    // charge but no rune, the last has the rune but no charge, and both end the game.
    const Case cases[] = {
        {"no rune owned, charges in the file", kNone, kAll, true},
        {"a charged rune", Only(M::IncrementValue), kAll, false},
        {"a spent rune", Only(M::IncrementValue), kNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load({.row = "2C 7D 9H JS 8C",
              .dealsLeft = 0,
              .owned = c.owned,
              .charges = c.charges,
              .written = {H::Varnel}});
        Advance(0.5);
        EXPECT_EQ(Game().IsGameOver(), c.over);
        // The tutorial is marked as seen exactly when a rune keeps the game going, not when the
        // game simply ends.
        EXPECT_EQ(ThePlayer().CollectPlayerData().HasSeenRuneGameOverTutorial, !c.over);
    }
}

TEST_F(Runes, AfterTheLastDealTheRuneUseDecidesTheGame) {
    struct Case {
        int slot;
        const char* after;
        bool over;
    };
    // Both cases spend the only owned rune, so the result rests on the row alone. 7D raised to 8D
    // pairs with 8C, while 2C raised to 3C pairs with nothing.
    const Case cases[] = {
        {1, "2C 8D 9H JS 8C", false}, // a pair of eights: Peasants can be written
        {0, "3C 7D 9H JS 8C", true},  // still nothing to write and no rune left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Load({.row = "2C 7D 9H JS 8C",
              .dealsLeft = 0,
              .owned = Only(M::IncrementValue),
              .written = {H::Varnel}});
        // The charged rune must hold the game open first; otherwise an end found below would not
        // come from the rune's use.
        ASSERT_FALSE(Game().IsGameOver());
        TapRune(M::IncrementValue);
        TapCard(c.slot);
        Advance(1.5);
        EXPECT_EQ(RowText(), c.after);
        EXPECT_EQ(Game().IsGameOver(), c.over);
        EXPECT_EQ(Available(H::Peasant), !c.over);
    }
}

TEST_F(Runes, TheChargedLookTurnsRedAtAndAfterTheBoss) {
    struct Case {
        bool beatBoss;
        bool redRunes;
        const char* look;
    };
    const Case cases[] = {
        {false, false, art::kChargedParam},
        {false, true, art::kChargeRedParam},
        {true, false, art::kChargeRedParam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        Load({.beatBoss = c.beatBoss});
        Manager().RedRunes = c.redRunes;
        // The look is chosen when the runes are charged again, so a change to RedRunes has to be
        // followed by Reset here to show.
        Manager().Reset();
        for (int32_t i = 0; i < Rune::kModifierCount; ++i) {
            const Animator& a = *R(static_cast<M>(i)).m_animator;
            EXPECT_TRUE(a.GetBool(c.look)) << i;
            // Exactly one charged look at a time.
            EXPECT_NE(a.GetBool(art::kChargedParam), a.GetBool(art::kChargeRedParam)) << i;
        }
        // Spent, whichever look it had.
        Manager().RedRunes = false;
        Manager().Deactivate();
        const Animator& a = *R(M::Join).m_animator;
        // Both looks have to be cleared. A red rune would stay lit if only the flag that matches
        // the present RedRunes were switched off.
        EXPECT_FALSE(a.GetBool(art::kChargedParam));
        EXPECT_FALSE(a.GetBool(art::kChargeRedParam));
    }
}

TEST_F(Runes, TheBossArrangementRechargesAndMovesTheRunes) {
    Load({.row = "9D 8D 5C 4S 9C"});
    TapRune(M::IncrementValue);
    TapCard(0);
    // One rune is now spent and another armed, so the boss arrangement has to refill the first and
    // disarm the second.
    TapRune(M::Join);
    Animator& group = *Manager().m_animator;
    // The group's animator is off in normal play and is switched on only to move the runes.
    EXPECT_FALSE(group.Enabled());

    Manager().ArrangeForBoss(true);
    EXPECT_TRUE(group.Enabled());
    EXPECT_TRUE(group.GetBool(art::kBossParam));
    EXPECT_EQ(Manager().ActiveRune, nullptr);
    EXPECT_EQ(Manager().GetRuneCharges(), kAll);
    Advance(1.5);
    // Index 1 is IncrementValue: the position tables follow the order of the modifiers, as the
    // charge flags do.
    EXPECT_EQ(R(M::IncrementValue).gameObject().localPosition, runevalues::kBossPositions[1]);

    Manager().ArrangeForBoss(false);
    Advance(1.5);
    EXPECT_EQ(R(M::IncrementValue).gameObject().localPosition, runevalues::kTablePositions[1]);
    EXPECT_TRUE(group.Enabled());
    Advance(0.6);
    // 1.5 + 0.6 = 2.1 s have passed since the table layout came back. At 1.5 s the animator was
    // still on.
    EXPECT_FALSE(group.Enabled()) << "the group's animation rests 2 s after the table layout returns";
}

TEST_F(Runes, DuringTheBossEncounterRunesAndTheRowEndsLeadToEachOther) {
    Load({.row = "9D 8D 5C 4S 9C"});
    auto& boss = S().Get<DebugBoss>();
    using B = DebugBoss::BossStatus;
    struct Case {
        B status;
        ITappable* from;
        char direction;
        ITappable* to;
    };
    // These pointers stay valid through all the cases because the loop changes only the boss
    // status and does not load or deal.
    ITappable* first = TappableOfCard(0);
    ITappable* last = TappableOfCard(4);
    // In phase two the left end of the row is linked with RedrawFromDeck and DecrementValue, and
    // the right end with Join and Split. In phase one the right end keeps its link, but the first
    // card has none to its left. With the boss inactive, none of the tested steps between runes
    // and row leads anywhere.
    const Case cases[] = {
        {B::Inactive, TappableOfRune(M::Join), 'L', nullptr},
        {B::Inactive, TappableOfRune(M::IncrementValue), 'U', nullptr},
        {B::Inactive, first, 'L', nullptr},
        {B::PhaseTwo, TappableOfRune(M::Join), 'L', last},
        {B::PhaseTwo, TappableOfRune(M::RedrawFromDeck), 'R', first},
        {B::PhaseTwo, TappableOfRune(M::DecrementValue), 'D', first},
        {B::PhaseTwo, TappableOfRune(M::IncrementValue), 'U', TappableOfRune(M::RedrawFromDeck)},
        {B::PhaseTwo, TappableOfRune(M::ChangeSuit), 'D', TappableOfRune(M::Split)},
        {B::PhaseTwo, first, 'L', TappableOfRune(M::DecrementValue)},
        {B::PhaseTwo, last, 'R', TappableOfRune(M::Split)},
        {B::PhaseOne, TappableOfRune(M::Split), 'L', last},
        {B::PhaseOne, TappableOfRune(M::Split), 'D', last},
        {B::PhaseOne, first, 'L', nullptr},
        {B::PhaseOne, last, 'R', TappableOfRune(M::Split)},
    };
    for (const Case& c : cases) {
        boss.CurrentStatus = c.status;
        ITappable* got = c.direction == 'L'   ? c.from->Left()
                         : c.direction == 'R' ? c.from->Right()
                         : c.direction == 'U' ? c.from->Up()
                                              : c.from->Down();
        EXPECT_EQ(got, c.to) << static_cast<int>(c.status) << " " << c.direction;
    }
    // In phase one the lower rune hands the cursor down to the deal button.
    boss.CurrentStatus = B::PhaseOne;
    auto& cursor = S().Get<CursorManager>();
    // Clears the target first, so that the one found below can only have been set by the call of
    // Down.
    cursor.SetTarget(nullptr);
    // Down moves the cursor itself and returns null. A caller that takes null to mean that nothing
    // happened would be wrong here.
    EXPECT_EQ(R(M::DecrementValue).Down(), nullptr);
    EXPECT_EQ(cursor.m_target, cursor.m_dealHitTarget);
    // The way back must lead to the rune the cursor came from.
    EXPECT_EQ(cursor.m_dealHitTarget->Left(), TappableOfRune(M::DecrementValue));
}

} // namespace
} // namespace ms
